#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"

class Text;
class TextMetrics;

// Keeps labels inside their nodes' boxes: a text wider or taller than its box at its font size
// makes its node shrink evenly until the text fits; a text that fits stands at full size. For
// labels whose text the game changes (the extra button reads TURBO, then two lines of BUY
// EXTRA), so that one font size serves both without the long one spilling over the face, and
// for texts of three languages. Labels fitted together (a row of alike buttons) share the
// smallest of their scales, so that the row reads at one size.
class LabelFit final : public Behaviour {
 public:
  LabelFit(Text* label, TextMetrics* metrics);
  LabelFit(const std::vector<Text*>& labels, TextMetrics* metrics);

  // Fitted before the first draw too: a label switched on by a sequence is never seen spilling.
  void Start() override { Update(0); }
  bool PreparesLook() const override { return true; }
  void Update(float dt) override;
  std::unique_ptr<Component> Copy() const override { return std::make_unique<LabelFit>(*this); }
  void Remap(const CloneMap& map) override;

 private:
  struct Fitted {
    Text* label = nullptr;
    std::string text;  // the text the scale was chosen for
    int fontSize = 0;
  };
  std::vector<Fitted> labels;
  TextMetrics* metrics;  // none: the labels keep their scale
};
