#pragma once

// Red, green, blue and alpha, each from 0 to 1.
struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;
};
