#pragma once

#include <cstdint>

// Settings of one payout simulator run.
struct SimConfig {
  std::int32_t iteration = 1'000'000;    // hands: the run ends when SlotData.hands reaches this
  std::int32_t escapeLimit = 5'000'000;  // engine steps: the run ends when it made more than this
  // Extra balls bought per hand at most: bought while fewer than 33 + extraCount balls are out,
  // as auto play does with its auto-extra value 33 + extraCount. 0 to 12.
  std::int32_t extraCount = 12;
  std::int32_t lineEvery = 50'000;  // hands between two statistics lines; >= 1
  std::int32_t waitEvery = 5'000;   // hands: the run waits after each step of such a hand
};
