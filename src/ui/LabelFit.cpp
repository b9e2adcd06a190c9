/*
 * Scales the nodes of a group of labels by one shared factor so that each text fits its box. Each
 * update compares the labels with the text and font size last fitted, and a single difference
 * leads to measuring the whole group again.
 */
#include "ui/LabelFit.h"

#include <algorithm>
#include <utility>

#include "platform/core/Backend.h"
#include "platform/core/CloneMap.h"
#include "platform/core/Node.h"
#include "platform/core/Text.h"

LabelFit::LabelFit(Text* label, TextMetrics* textMetrics)
    : LabelFit(std::vector<Text*>{label}, textMetrics) {}

LabelFit::LabelFit(const std::vector<Text*>& texts, TextMetrics* textMetrics)
    : metrics(textMetrics) {
  // Null labels are dropped here, so the loops below use the pointers unchecked.
  for (Text* label : texts)
    if (label != nullptr) labels.push_back({label, {}, 0});
}

void LabelFit::Update(float /*dt*/) {
  if (metrics == nullptr) return;
  // Measured again only when a text or its size changes, not every frame.
  const bool changed = std::any_of(labels.begin(), labels.end(), [](const Fitted& f) {
    return f.label->fontSize != f.fontSize || f.label->text != f.text;
  });
  if (!changed) return;
  float k = 1;
  // Unchanged labels are measured too, since one of them may set the smallest scale.
  for (Fitted& f : labels) {
    f.text = f.label->text;
    f.fontSize = f.label->fontSize;
    const Vec2 need = metrics->Measure(f.text, static_cast<float>(f.fontSize), f.label->bold);
    const Vec2 room = f.label->Owner()->size;
    // A need of 300 in a room of 240 lowers k to 0.8; starting at 1, k never enlarges.
    if (need.x > room.x && need.x > 0) k = std::min(k, room.x / need.x);
    if (need.y > room.y && need.y > 0) k = std::min(k, room.y / need.y);
  }
  for (Fitted& f : labels) f.label->Owner()->scale = {k, k, 1};
}

void LabelFit::Remap(const CloneMap& map) {
  for (Fitted& f : labels) f.label = map.Map(f.label);
}
