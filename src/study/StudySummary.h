#pragma once

#include <cstdint>
#include <vector>

#include "study/HandFigures.h"
#include "study/PayoutFigures.h"
#include "study/RtpInterval.h"
#include "study/RunOutcome.h"
#include "study/StudyConfig.h"

// All runs of a study pooled, in run order, with the return's interval: from the spread between
// the runs, or with a single run from the spread between its batches of hands.
struct StudySummary {
  StudyConfig config;
  std::int32_t runs = 0;
  std::int64_t steps = 0;
  HandFigures pooled;
  PayoutFigures figures;
  RtpInterval rtp;
  bool fromBatches = false;  // the interval comes from batches of one run
  std::int32_t cutRuns = 0;  // runs the step limit ended before they had played their hands

  static StudySummary Of(const StudyConfig& config, const std::vector<RunOutcome>& outcomes);
};
