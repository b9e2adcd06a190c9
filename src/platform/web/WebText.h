#pragma once

#include <string_view>

#include "platform/core/Backend.h"

// DejaVu Sans and DejaVu Sans Bold as the page's web fonts, measured by the canvas. The line
// height is the faces' own (ascender plus descender), the one the desktop's font library uses.
class WebText final : public TextMetrics {
 public:
  static constexpr float ascent = 1901.0f / 2048;    // of the font size, to the first baseline
  static constexpr float lineSkip = 2384.0f / 2048;  // of the font size, from line to line

  Vec2 Measure(std::string_view utf8, float fontPx, bool bold) override;
};
