#pragma once

#include <memory>
#include <string>

#include "platform/core/Behaviour.h"

class Text;
class TextMetrics;

// Keeps a one-line label inside its node's width, less an inset on each side, by lowering its
// font size from the size it was built with (never above it). For a readout whose figures grow
// (a ten-digit credit, a minus sign) on a node that also carries its box's picture, which
// scaling the node, as LabelFit does, would shrink as well.
class FontFit final : public Behaviour {
 public:
  FontFit(Text* label, TextMetrics* metrics, float inset);

  void Update(float dt) override;
  std::unique_ptr<Component> Copy() const override { return std::make_unique<FontFit>(*this); }
  void Remap(const CloneMap& map) override;

 private:
  Text* label;
  TextMetrics* metrics;  // none: the label keeps its size
  float inset;
  int fullSize;
  std::string fitted;  // the text the size was chosen for
  bool measured = false;
};
