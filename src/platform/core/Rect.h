#pragma once

// An axis-aligned rectangle in screen pixels: top-left corner, y pointing down.
struct Rect {
  float x = 0;
  float y = 0;
  float w = 0;
  float h = 0;
};
