#pragma once

#include <array>
#include <cstdint>

#include "engine/CellMask.h"

// One card: the number in each cell, by cell index; 0 before the first deal.
struct BingoCardData {
  std::array<std::uint8_t, cellCount> numbers{};
};
