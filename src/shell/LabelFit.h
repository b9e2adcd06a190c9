#pragma once

#include <memory>
#include <string>

#include "platform/core/Behaviour.h"

class Text;
class TextMetrics;

// Keeps a label inside its node's box: a text wider or taller than the box at its font size
// makes the node shrink evenly until the text fits; a text that fits stands at full size. For
// labels whose text the game changes (the extra button reads TURBO, then two lines of BUY
// EXTRA), so that one font size serves both without the long one spilling over the face.
class LabelFit final : public Behaviour {
 public:
  LabelFit(Text* label, TextMetrics* metrics);

  void Update(float dt) override;
  std::unique_ptr<Component> Copy() const override { return std::make_unique<LabelFit>(*this); }
  void Remap(const CloneMap& map) override;

 private:
  Text* label;
  TextMetrics* metrics;  // none: the label keeps its scale
  std::string fitted;    // the text the scale was chosen for
  int fittedSize = 0;
};
