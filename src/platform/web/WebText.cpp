/*
 * Sizes a text from the page's width for it at a whole-pixel font size and from its count of
 * newlines.
 */
#include "platform/web/WebText.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>

// clang-format off
EM_JS(double, BcMeasureText, (const char* text, int length, int px, int bold), {
  return BcHost.measureText(UTF8ToString(text, length), px, bold !== 0);
});
// clang-format on

Vec2 WebText::Measure(std::string_view utf8, float fontPx, bool bold) {
  const int px = std::max(1, static_cast<int>(std::lround(fontPx)));
  const auto lines = static_cast<float>(std::count(utf8.begin(), utf8.end(), '\n') + 1);
  const double width = BcMeasureText(utf8.data(), static_cast<int>(utf8.size()), px, bold ? 1 : 0);
  return {static_cast<float>(std::ceil(width)),
          std::ceil(lineSkip * static_cast<float>(px)) * lines};
}
