#pragma once

#include <string>
#include <vector>

#include "study/RunOutcome.h"
#include "study/StudySummary.h"

// An SVG picture of how the return settles: each run's running return against hands played,
// the pooled return as a line and its 95% interval as a band. Needs the runs' curves
// (StudyConfig.curvePoints above 0).
class ReportPlot {
 public:
  static std::string Svg(const StudySummary& summary, const std::vector<RunOutcome>& outcomes);
};
