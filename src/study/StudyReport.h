#pragma once

#include <string>

#include "study/StudySummary.h"

// The study's summary as a table a payout designer reads: one figure a line, aligned, then the
// payout by prize. Ends with a line break.
class StudyReport {
 public:
  static std::string Text(const StudySummary& summary);
  // What the study played: runs, hands, seeds and every option that changes the figures, as
  // the report's first line and the plot's title say it.
  static std::string Title(const StudySummary& summary);
};
