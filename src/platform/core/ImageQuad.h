#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/Color.h"
#include "platform/core/Rect.h"

// Draw command: one sprite stretched over a rectangle, turned about the rectangle's centre.
// With spriteId -1 the rectangle is filled with the colour (a solid panel).
struct ImageQuad {
  std::int32_t spriteId = -1;   // Sprite::id from the resource loader
  std::string_view spriteName;  // valid during the draw call only
  Rect dest;                    // screen pixels before rotation
  float rotation = 0;           // degrees clockwise on screen, about the centre of dest
  Color color;                  // multiplies the sprite's pixels
};
