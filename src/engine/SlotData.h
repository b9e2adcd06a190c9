#pragma once

#include <array>
#include <cstdint>

#include "engine/BingoCardData.h"
#include "engine/SlotConf.h"
#include "engine/SlotState.h"

// The engine's state.
struct SlotData {
  std::int32_t credit = 0;  // saved; may go below 0 while an extra ball is unpaid
  std::array<std::uint8_t, SlotConf::BallSetSize> balls{};  // ball order; entry k is ball k + 1
  std::array<BingoCardData, SlotConf::CardCount> card{};    // the six cards
  std::uint32_t jackpot1 = 0;          // jackpot counter in 1/2500 credit; saved
  std::uint32_t hands = 0;             // hands played since the engine started
  std::int64_t lastFreeCreditCan = 0;  // Unix seconds of the next free top-up; 0 = unset; saved
  SlotState state = SlotState::BET;
  std::uint8_t bet = 1;                         // credits per card, 1 to BetMax
  std::uint8_t cardOpen = SlotConf::CardCount;  // open cards, 1 to CardCount
  std::uint32_t ballCount = 0;                  // balls out: 33 after Play, up to 45
};
