#pragma once

#include <string>
#include <vector>

#include "study/RunOutcome.h"
#include "study/StudySummary.h"

// The study's figures as JSON for a script: the settings, the pooled figures and each run's
// own, with the sums they come from. Shares and returns are fractions; a figure with nothing to
// divide by is null.
class ReportJson {
 public:
  static std::string Text(const StudySummary& summary, const std::vector<RunOutcome>& outcomes);
};
