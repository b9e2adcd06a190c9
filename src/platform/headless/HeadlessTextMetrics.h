#pragma once

#include "platform/core/Backend.h"

// Metrics only, close to DejaVu Sans: each character 0.6 of the font size wide (0.66 in the bold
// face, whose figures are about a tenth wider), lines 1.2 high.
class HeadlessTextMetrics final : public TextMetrics {
 public:
  static constexpr float advance = 0.6f;
  static constexpr float boldAdvance = 0.66f;
  static constexpr float lineHeight = 1.2f;

  Vec2 Measure(std::string_view utf8, float fontPx, bool bold) override;
};
