/*
 * Turns the raw sums of HandFigures into ratios, rates and a spread. The divisions between sums go
 * through Ratio, which yields NaN for a zero divisor; bet divides directly and so must not be
 * zero.
 */
#include "study/PayoutFigures.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
double Ratio(double a, double b) {
  return b == 0 ? std::numeric_limits<double>::quiet_NaN() : a / b;
}
// Converts before dividing; integer division would turn 1 / 2 into 0.
double Ratio(std::int64_t a, std::int64_t b) {
  return Ratio(static_cast<double>(a), static_cast<double>(b));
}
}  // namespace

PayoutFigures PayoutFigures::Of(const HandFigures& f, std::int32_t bet) {
  PayoutFigures p;
  p.rtp = Ratio(f.paid, f.taken);
  p.payingShare = Ratio(f.payingHands, f.hands);
  p.earlyShare = Ratio(f.earlyHands, f.payingHands);
  p.extraPerHand = Ratio(f.extraBalls, f.hands);
  p.extraTakenShare = Ratio(f.extraCost, f.taken);
  p.extraReturn = Ratio(f.extraGain, f.extraCost);
  for (std::size_t d = 0; d < HandFigures::prizeIds; ++d) {
    p.prizePer1000[d] = 1000 * Ratio(f.prizeCount[d], f.hands);
    p.prizeShare[d] = Ratio(f.prizeCredit[d], f.paid);
  }
  p.jackpotPerMillion = 1e6 * Ratio(f.jackpots, f.hands);
  p.jackpotShare = Ratio(f.jackpotCredit, f.paid);
  p.bonusPer1000 = 1000 * Ratio(f.bonusPicks, f.hands);
  p.bonusShare = Ratio(f.bonusCredit, f.paid);
  // Sample variance from the sums; the mean is taken out in credits, then scaled to bets.
  const double n = static_cast<double>(f.hands);
  const double mean = Ratio(static_cast<double>(f.netSum), n);
  p.netSdBets = std::numeric_limits<double>::quiet_NaN();
  if (f.hands >= 2) {
    // Nets of 3 and -1 give netSum 2, netSquares 10 and mean 1, so (10 - 2 * 1) / 1 = 8. Rounding
    // can push a spread near zero slightly below it, and the max keeps the square root defined.
    const double variance = std::max((f.netSquares - n * mean * mean) / (n - 1), 0.0);
    p.netSdBets = std::sqrt(variance) / bet;
  }
  p.largestWinBets = static_cast<double>(f.largestWin) / bet;
  return p;
}
