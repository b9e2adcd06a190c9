#pragma once

#include <string_view>

#include "platform/core/Color.h"
#include "platform/core/Rect.h"
#include "platform/core/TextAlign.h"
#include "platform/core/Vec2.h"

// Draw command: a UTF-8 text laid out in a box, with its optional outline and shadow.
struct TextRun {
  std::string_view utf8;  // '\n' breaks a line; valid during the draw call only
  float fontPx = 14;      // font size in screen pixels
  float stretchX = 1;     // horizontal scale relative to the vertical one (a squeezed label)
  Color color;
  TextAlign align = TextAlign::MiddleCenter;
  bool wrap = false;     // also break lines at word boundaries to fit box width
  bool bold = false;     // DejaVu Sans Bold instead of DejaVu Sans
  Rect box;              // screen pixels before rotation
  float rotation = 0;    // degrees clockwise on screen, about the centre of box
  bool outline = false;  // draw copies at +-outlineDistance behind the text
  Color outlineColor{0, 0, 0, 0.5f};
  Vec2 outlineDistance{1, 1};  // pixels
  bool shadow = false;         // draw one copy offset by shadowDistance behind the text
  Color shadowColor{0, 0, 0, 0.5f};
  Vec2 shadowDistance{1, 1};  // pixels, x right, y down
};
