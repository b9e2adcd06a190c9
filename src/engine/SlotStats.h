#pragma once

#include <array>
#include <cstdint>

#include "engine/SlotConf.h"

// Counters since the engine started; nothing is saved.
struct SlotStats {
  std::uint32_t jackpot1Count = 0;    // jackpots won
  std::uint32_t noPrizeHand = 0;      // hands paying nothing in 30 balls, no bonus pending
  std::int64_t creditIn = 0;          // hand prices and extra-ball prices taken
  std::int64_t creditOut = 0;         // hand payments and jackpots paid
  std::int64_t creditOutBonus = 0;    // kept at 0
  std::int64_t creditOutJackpot = 0;  // jackpots paid
  std::int64_t extraBought = 0;       // extra balls bought
  std::int64_t creditTopUp = 0;       // free top-ups and rewarded-video credits given
  std::int64_t creditCut = 0;         // what credits added past the int32 limits would have made
  std::array<std::int64_t, SlotConf::PrizeSlots>
      prizeCount{};  // per prize id, once per ball a prize stands
};
