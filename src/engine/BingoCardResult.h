#pragma once

#include <array>
#include <cstdint>

#include "engine/CellMask.h"

// One card's part of an evaluation. Masks are cell masks unless named ...Id.
struct BingoCardResult {
  CellMask maskGood = 0;             // the card's good cells (union over its good patterns)
  CellMask maskPrize = 0;            // cells of the card's counted patterns
  CellMask maskMark = 0;             // the card's marked cells
  std::uint32_t prize = 0;           // credits of the counted patterns (prizeTable x bet)
  std::uint32_t maskGoodId = 0;      // bit per prize id with a good pattern
  std::uint32_t maskPrizeId = 0;     // bit per prize id with a counted pattern
  std::uint32_t maskMaskId = 0;      // bit per pattern index counted
  std::uint32_t maskMaskGoodId = 0;  // bit per pattern index good
  // Per cell: what drawing its number would pay through the good patterns lacking exactly it.
  // Filled only by an evaluation made for the extra-ball phase.
  std::array<std::uint32_t, cellCount> extraWin{};
};
