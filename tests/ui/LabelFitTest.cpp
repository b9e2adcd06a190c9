// Labels kept inside their boxes: a text that fits stands at full size, a longer one shrinks
// evenly to fit, a changed text is fitted again, and a row fitted together shares one scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Backend.h"
#include "platform/core/Node.h"
#include "platform/core/Text.h"
#include "ui/LabelFit.h"

namespace {

// Every character 10 units wide and a line 20 high at font size 20, whatever the face.
struct EvenMetrics final : TextMetrics {
  Vec2 Measure(std::string_view utf8, float fontPx, bool /*bold*/) override {
    int lines = 1, column = 0, widest = 0;
    for (const char c : utf8) {
      column = c == '\n' ? 0 : column + 1;
      lines += c == '\n' ? 1 : 0;
      widest = std::max(widest, column);
    }
    return {static_cast<float>(widest) * fontPx / 2, static_cast<float>(lines) * fontPx};
  }
};

Text* LabelIn(Node& parent, Vec2 box, std::string text) {
  Node* node = parent.CreateChild("label");
  node->size = box;
  auto* label = node->AddComponent<Text>();
  label->text = std::move(text);
  label->fontSize = 20;
  return label;
}

TEST(LabelFit, ShrinksWhatOverflowsItsBoxAndNothingElse) {
  struct Case {
    const char* text;
    float scale;
  };
  const std::vector<Case> cases = {
      {"TURBO", 1},                    // 50 of 100 wide
      {"ABCDEFGHIJKL", 100.0f / 120},  // 120 wide: down to 100
      {"BUY\nEXTRA", 30.0f / 40},      // 40 high of 30: down to 30
      {"SCRATCH", 1},                  // short again: full size
  };
  EvenMetrics metrics;
  Node root;
  Text* label = LabelIn(root, {100, 30}, "");
  auto* fit = label->Owner()->AddComponent<LabelFit>(label, &metrics);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].text);
    label->text = cases[i].text;  // the game rewrites the label; the next frame fits it
    fit->Update(0.016f);
    EXPECT_FLOAT_EQ(label->Owner()->scale.x, cases[i].scale);
    EXPECT_FLOAT_EQ(label->Owner()->scale.y, cases[i].scale);
  }
}

TEST(LabelFit, ARowSharesTheScaleOfItsLongestLabel) {
  EvenMetrics metrics;
  Node root;
  std::vector<Text*> row = {LabelIn(root, {100, 30}, "BUY 50000"),
                            LabelIn(root, {100, 30}, "BUY 500000"),
                            LabelIn(root, {100, 30}, "COMPRAR 500000")};
  auto* fit = root.AddComponent<LabelFit>(row, &metrics);
  fit->Update(0.016f);
  for (Text* label : row) EXPECT_FLOAT_EQ(label->Owner()->scale.x, 100.0f / 140);
  row[2]->text = "BUY 5";
  fit->Update(0.016f);
  for (Text* label : row) EXPECT_FLOAT_EQ(label->Owner()->scale.x, 1);
}

}  // namespace
