#pragma once

#include <array>
#include <cstdint>

#include "engine/BingoCardResult.h"
#include "engine/CellMask.h"
#include "engine/SlotConf.h"

// One evaluation of all six cards. Per-prize arrays have 12 entries; 5 to 11 stay 0.
struct SlotResult {
  std::array<BingoCardResult, SlotConf::CardCount> cards{};  // closed cards carry only maskMark
  std::array<CellMask, SlotConf::PrizeSlots>
      maskPrizeGood{};  // per prize id: good cells over all open cards
  std::array<std::uint32_t, SlotConf::PrizeSlots>
      goodCount{};  // per prize id: good patterns (extra phase only)
  std::array<std::uint32_t, SlotConf::PrizeSlots> prizeCount{};  // per prize id: counted patterns
  std::uint32_t maskMaskId = 0;  // union of the open cards' maskMaskId
  std::uint32_t goodTotal = 0;   // sum of all extraWin (extra phase only)
  // After an evaluation with the jackpot check: 1 when cards 0 to 3 count a full card.
  // After Slot::Play: the jackpot paid in credits, or 0.
  std::uint32_t jackpot1 = 0;
};
