#pragma once

#include <bit>
#include <cstdint>

// A card has 15 cells in 3 rows of 5; cell = row * 5 + column, row 0 at the top.
// A cell mask has bit i (1u << i) for cell i; bits 15 to 31 are always 0.
//
//   bit:  0  1  2  3  4      top row     0x001f
//         5  6  7  8  9      middle row  0x03e0
//        10 11 12 13 14      bottom row  0x7c00
using CellMask = std::uint32_t;

inline constexpr CellMask fullCardMask = 0x7fff;
inline constexpr int cellCount = 15;

constexpr CellMask CellBit(int cell) {
  return CellMask{1} << cell;
}
