#pragma once

#include <string>

#include "study/StudySummary.h"

// The study's summary as a table a payout designer reads: one figure a line, aligned, then the
// payout by prize. Ends with a line break.
class StudyReport {
 public:
  static std::string Text(const StudySummary& summary);
};
