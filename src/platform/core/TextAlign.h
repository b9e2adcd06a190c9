#pragma once

#include <cstdint>

// Where the lines of a text sit inside its box.
// clang-format off
enum class TextAlign : std::uint8_t {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};
// clang-format on
