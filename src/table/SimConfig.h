#pragma once

#include <cstdint>

// Settings of one payout simulator run.
struct SimConfig {
  std::int32_t iteration = 1'000'000;    // hands: the run ends when SlotData.hands reaches this
  std::int32_t escapeLimit = 5'000'000;  // engine steps: the run ends when it made more than this
  std::int32_t extraCount = 12;          // extra balls bought per hand at most (up to ball 45)
  std::int32_t lineEvery = 50'000;       // hands between two statistics lines; >= 1
  std::int32_t waitEvery = 5'000;        // hands: the run waits after each step of such a hand
};
