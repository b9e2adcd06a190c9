#pragma once

// The size of the screen (or window) in pixels.
struct PixelSize {
  int width = 1920;
  int height = 1080;
};
