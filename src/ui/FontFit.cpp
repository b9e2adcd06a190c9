/*
 * Picks a label's font size by measuring its text, and measures again only when the text differs
 * from the one last fitted.
 */
#include "ui/FontFit.h"

#include <cmath>

#include "platform/core/Backend.h"
#include "platform/core/CloneMap.h"
#include "platform/core/Node.h"
#include "platform/core/Text.h"

FontFit::FontFit(Text* text, TextMetrics* textMetrics, float sideInset)
    : label(text), metrics(textMetrics), inset(sideInset), fullSize(text->fontSize) {}

void FontFit::Update(float /*dt*/) {
  // Without measured, a label that starts empty would equal the empty fitted and skip its first
  // fitting.
  if (metrics == nullptr || (measured && label->text == fitted)) return;
  fitted = label->text;
  measured = true;
  const float room = label->Owner()->size.x - 2 * inset;
  auto width = [&](int size) {
    return metrics->Measure(fitted, static_cast<float>(size), label->bold).x;
  };
  // Starts from the full size each time, so a shorter text grows back.
  int size = fullSize;
  const float need = width(size);
  if (need > room && need > 0 && room > 0) {
    // In proportion first; a face whose widths do not scale evenly gets a step or two more.
    size = static_cast<int>(std::floor(static_cast<float>(fullSize) * room / need));
    while (size > 1 && width(size) > room) --size;
  }
  // A very narrow room can floor the proportion to 0.
  label->fontSize = size > 0 ? size : 1;
}

void FontFit::Remap(const CloneMap& map) {
  label = map.Map(label);
}
