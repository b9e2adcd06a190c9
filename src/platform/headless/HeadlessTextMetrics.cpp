/*
 * Estimates a text's size from its longest line and its number of lines, without a font.
 */
#include "platform/headless/HeadlessTextMetrics.h"

#include <algorithm>

Vec2 HeadlessTextMetrics::Measure(std::string_view utf8, float fontPx, bool bold) {
  if (utf8.empty()) return {0, 0};
  int lines = 1, column = 0, widest = 0;
  for (const char ch : utf8) {
    const auto byte = static_cast<unsigned char>(ch);
    if (ch == '\n') {
      ++lines;
      column = 0;
    } else if ((byte & 0xC0) != 0x80) {  // count code points, not continuation bytes
      widest = std::max(widest, ++column);
    }
  }
  // Two lines of 3 and 5 characters at 10 px, not bold, measure 30 by 24.
  return {static_cast<float>(widest) * (bold ? boldAdvance : advance) * fontPx,
          static_cast<float>(lines) * lineHeight * fontPx};
}
