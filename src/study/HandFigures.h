#pragma once

#include <array>
#include <cstdint>

#include "engine/SlotConf.h"

// Sums over played hands, gathered around the engine's operations; credit top-ups are in none.
// Kept as sums (and one sum of squares) so that any number of hands takes the same memory, and
// so that the figures of several runs combine by adding them in run order.
struct HandFigures {
  static constexpr std::size_t prizeIds = SlotConf::prizeTable.size();

  std::int64_t hands = 0;
  std::int64_t taken = 0;        // credits: hand prices and extra balls
  std::int64_t paid = 0;         // credits: hand payments and jackpots
  std::int64_t payingHands = 0;  // hands that paid anything
  std::int64_t earlyHands = 0;   // of those, hands with a prize within 30 balls or the jackpot
  std::int64_t extraHands = 0;   // hands that bought at least one extra ball
  std::int64_t extraBalls = 0;   // extra balls bought
  std::int64_t extraCost = 0;    // credits spent on them
  std::int64_t extraGain = 0;  // credits the extra balls added: final payment - pending after Play
  std::array<std::int64_t, prizeIds> prizeCount{};   // patterns paid, once per hand, by prize id
  std::array<std::int64_t, prizeIds> prizeCredit{};  // credits they paid
  std::int64_t jackpots = 0;
  std::int64_t jackpotCredit = 0;
  std::int64_t bonusPicks = 0;   // bonus picks made
  std::int64_t bonusCredit = 0;  // credits they paid
  std::int64_t netSum = 0;       // credits: paid - taken, summed over hands
  double netSquares = 0;         // credits squared: (paid - taken)^2, summed over hands
  std::int64_t largestWin = 0;   // credits: the most one hand paid

  void Add(const HandFigures& other);
};
