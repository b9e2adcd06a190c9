#pragma once

#include <cstdint>

#include "platform/core/Key.h"
#include "platform/core/Vec2.h"

// One input event as the backend reports it. Mouse and touch are both the pointer.
struct InputEvent {
  enum class Type : std::uint8_t { PointerDown, PointerUp, PointerMove, KeyDown, Quit, Resize };
  Type type = Type::PointerMove;
  Vec2 position;        // PointerDown/Up/Move: screen pixels, top-left origin, y down
  Key key = Key::None;  // KeyDown
  int width = 0;        // Resize: new screen size in pixels
  int height = 0;
};
