#pragma once

#include <array>
#include <cstdint>

#include "study/HandFigures.h"

// The figures a payout designer reads, derived from the sums of some hands. Shares and returns
// are fractions (0.5 is half); a figure with nothing to divide by is not a number.
struct PayoutFigures {
  double rtp = 0;              // paid / taken
  double payingShare = 0;      // hands that paid anything / hands
  double earlyShare = 0;       // paying hands with a prize within 30 balls / paying hands
  double extraPerHand = 0;     // extra balls bought / hands
  double extraTakenShare = 0;  // credits spent on extra balls / taken
  double extraReturn = 0;      // what the extra balls added to the payments / what they cost
  std::array<double, HandFigures::prizeIds> prizePer1000{};  // patterns paid per 1000 hands
  std::array<double, HandFigures::prizeIds> prizeShare{};    // their credits / paid
  double jackpotPerMillion = 0;
  double jackpotShare = 0;    // jackpot credits / paid
  double bonusPer1000 = 0;    // bonus picks per 1000 hands
  double bonusShare = 0;      // bonus credits / paid
  double netSdBets = 0;       // standard deviation of a hand's paid - taken, in units of the bet
  double largestWinBets = 0;  // the most one hand paid, in units of the bet

  static PayoutFigures Of(const HandFigures& f, std::int32_t bet);
};
