#pragma once

#include <array>
#include <cstdint>

// One card: the number in each cell, by cell index; 0 before the first deal.
struct BingoCardData {
  std::array<std::uint8_t, 15> numbers{};
};
