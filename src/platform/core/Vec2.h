#pragma once

// A point or a size in two dimensions (layout units or pixels, as the field says).
struct Vec2 {
  float x = 0;
  float y = 0;
};
