/*
 * Scales the owner node so that its label's measured text fits the node's box, and remembers the
 * text and font size it measured.
 */
#include "shell/LabelFit.h"

#include <algorithm>

#include "platform/core/Backend.h"
#include "platform/core/CloneMap.h"
#include "platform/core/Node.h"
#include "platform/core/Text.h"

LabelFit::LabelFit(Text* labelText, TextMetrics* textMetrics)
    : label(labelText), metrics(textMetrics) {}

void LabelFit::Update(float /*dt*/) {
  if (label == nullptr || metrics == nullptr) return;
  // Measured again only when the text or its size changes, not every frame.
  if (label->fontSize == fittedSize && label->text == fitted) return;
  fitted = label->text;
  fittedSize = label->fontSize;
  const Vec2 need = metrics->Measure(fitted, static_cast<float>(fittedSize), label->bold);
  const Vec2 room = Owner()->size;
  float k = 1;
  // The tighter side wins: text of 250 x 80 in a box of 200 x 60 gives 0.8, then 0.75. Text that
  // fits keeps 1.
  if (need.x > room.x && need.x > 0) k = std::min(k, room.x / need.x);
  if (need.y > room.y && need.y > 0) k = std::min(k, room.y / need.y);
  Owner()->scale = {k, k, 1};
}

void LabelFit::Remap(const CloneMap& map) {
  // A cloned node must measure its own label, not the original's.
  label = map.Map(label);
}
