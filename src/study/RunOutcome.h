#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/SlotStats.h"
#include "study/HandFigures.h"
#include "study/RtpSample.h"

// What one run of a study leaves behind: its figures, never its hands.
struct RunOutcome {
  std::int32_t index = 0;
  std::uint64_t seed = 0;
  std::int64_t steps = 0;  // engine steps the run made
  HandFigures figures{};
  std::vector<RtpSample> batches{};  // taken and paid per batch of hands, in hand order
  std::vector<RtpSample> curve{};    // running totals at evenly spaced hand counts
  SlotStats stats{};                 // the engine's own statistics at the end
  std::string lastLine{};            // the run's final statistics line
  bool stepLimit = false;            // the step limit ended it before all its hands were played
  bool outputFailed = false;         // its text could not be written; it ended there
};
