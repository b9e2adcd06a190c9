/*
 * Computes a return and its 95% interval in two passes over the units: the first sums taken and
 * paid into the ratio, the second measures how far each unit strays from it. That spread becomes a
 * standard error, which the factor from T975 widens into the bounds. Results not reached stay
 * not-a-number, so callers can test them with isfinite.
 */
#include "study/RtpInterval.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

double RtpInterval::T975(std::int32_t df) {
  // clang-format off
  static constexpr std::array<double, 30> table = {
      12.7062, 4.3027, 3.1824, 2.7764, 2.5706, 2.4469, 2.3646, 2.3060, 2.2622, 2.2281,
       2.2010, 2.1788, 2.1604, 2.1448, 2.1314, 2.1199, 2.1098, 2.1009, 2.0930, 2.0860,
       2.0796, 2.0739, 2.0687, 2.0639, 2.0595, 2.0555, 2.0518, 2.0484, 2.0452, 2.0423,
  };
  // clang-format on
  if (df < 1) return std::numeric_limits<double>::quiet_NaN();
  // df 1 is the first entry, 12.7062, and df 30 the last; the series takes over from 31.
  if (df <= static_cast<std::int32_t>(table.size())) return table[static_cast<std::size_t>(df - 1)];
  // Beyond the table, the normal quantile with the first terms of its expansion in 1 / df.
  const double z = 1.959963984540054;
  const double v = df;
  const double z3 = z * z * z, z5 = z3 * z * z, z7 = z5 * z * z;
  return z + (z3 + z) / (4 * v) + (5 * z5 + 16 * z3 + 3 * z) / (96 * v * v) +
         (3 * z7 + 19 * z5 + 17 * z3 - 15 * z) / (384 * v * v * v);
}

RtpInterval RtpInterval::Of(std::span<const RtpSample> units) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  RtpInterval out{nan, nan, nan, 0};
  double taken = 0, paid = 0;
  for (const RtpSample& u : units) {
    if (u.hands == 0) continue;  // a batch the run never reached
    taken += static_cast<double>(u.taken);
    paid += static_cast<double>(u.paid);
    ++out.units;
  }
  if (taken <= 0) return out;
  out.rtp = paid / taken;
  if (out.units < 2) return out;
  double squares = 0;
  for (const RtpSample& u : units) {
    if (u.hands == 0) continue;
    const double e = static_cast<double>(u.paid) - out.rtp * static_cast<double>(u.taken);
    squares += e * e;
  }
  const double n = out.units;
  const double meanTaken = taken / n;
  // Two units that took 100 each and paid 90 and 110 give rtp 1 and residuals -10 and 10, so error
  // is sqrt(200 / 1 / 2) / 100 = 0.1, half is about 1.27 and low is raised to 0.
  const double error = std::sqrt(squares / (n - 1) / n) / meanTaken;
  const double half = T975(out.units - 1) * error;
  out.low = std::max(0.0, out.rtp - half);  // nothing pays back less than nothing
  out.high = out.rtp + half;
  return out;
}
