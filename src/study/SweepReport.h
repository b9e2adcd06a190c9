#pragma once

#include <string>
#include <vector>

#include "study/StudySummary.h"

// A sweep's studies side by side: a CSV table of one line per configuration, and a picture of
// the return with its 95% interval against the options that vary.
class SweepReport {
 public:
  static std::string Table(const std::vector<StudySummary>& studies);
  static std::string Svg(const std::vector<StudySummary>& studies);
};
