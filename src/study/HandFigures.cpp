/*
 * Merges the sums of one set of hands into another, field by field. Totals are added, while
 * largestWin keeps the larger value. A new field needs a line here, or merged figures leave it
 * out.
 */
#include "study/HandFigures.h"

#include <algorithm>

void HandFigures::Add(const HandFigures& other) {
  hands += other.hands;
  taken += other.taken;
  paid += other.paid;
  payingHands += other.payingHands;
  earlyHands += other.earlyHands;
  extraHands += other.extraHands;
  extraBalls += other.extraBalls;
  extraCost += other.extraCost;
  extraGain += other.extraGain;
  for (std::size_t d = 0; d < prizeIds; ++d) {
    prizeCount[d] += other.prizeCount[d];
    prizeCredit[d] += other.prizeCredit[d];
  }
  jackpots += other.jackpots;
  jackpotCredit += other.jackpotCredit;
  bonusPicks += other.bonusPicks;
  bonusCredit += other.bonusCredit;
  netSum += other.netSum;
  // The one floating-point sum: another order of adding can change its last digits.
  netSquares += other.netSquares;
  largestWin = std::max(largestWin, other.largestWin);
}
