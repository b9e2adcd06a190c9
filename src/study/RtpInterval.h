#pragma once

#include <cstdint>
#include <span>

#include "study/RtpSample.h"

// Return to player (paid / taken) over independent units, runs or batches of hands, with a 95%
// interval: the ratio of the sums, its standard error from the spread of the units' residuals
// paid - rtp x taken (so a unit weighs by what it took), and Student's t with units - 1 degrees
// of freedom, the low bound never below 0. With fewer than two units, or nothing taken, the
// bounds are not numbers; with fewer than fewUnits the interval is too wide to mean much.
struct RtpInterval {
  double rtp = 0;  // paid / taken, as a fraction
  double low = 0;
  double high = 0;
  std::int32_t units = 0;

  static constexpr std::int32_t fewUnits = 5;
  bool TooFew() const { return units < fewUnits; }

  static RtpInterval Of(std::span<const RtpSample> units);
  // Two-sided 95% quantile of Student's t.
  static double T975(std::int32_t degreesOfFreedom);
};
