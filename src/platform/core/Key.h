#pragma once

#include <cstdint>

// The keys the game can bind; the backend translates its own key codes into these at the edge.
// clang-format off
enum class Key : std::uint8_t {
  None,
  Escape, Enter, Space, Backspace, Tab,
  Up, Down, Left, Right,
  Plus, Minus,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count  // number of keys, for tables indexed by key
};
// clang-format on
