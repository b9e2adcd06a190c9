/*
 * Builds the panel, the pattern pictures and the value texts as three sibling nodes, then hands
 * the values node to the MiniCtrl. Pictures and texts share RowY, which keeps each value level
 * with its pattern. The texts stay empty here; they are found and written later through the
 * MiniCtrl.
 */
#include "widgets/MiniCtrlBuilder.h"

#include <string>

#include "engine/SlotConf.h"
#include "platform/core/Backend.h"
#include "platform/core/Image.h"
#include "platform/core/Node.h"
#include "platform/core/Shadow.h"
#include "platform/core/Text.h"
#include "widgets/MiniCtrl.h"

namespace {
constexpr Vec2 panelSize{440, 300};
constexpr Vec2 patternSize{90, 54};
constexpr float margin = 24;
constexpr float rowPitch = 56;  // five rows of 54-unit pictures in the 300-unit panel
constexpr int valueFontSize = 40;

// The integer division gives the middle row, which lies at y 0: with five rows, row 0 is at 2 * 56
// = 112 and row 4 at -112.
float RowY(int row) {
  return rowPitch * static_cast<float>(SlotConf::PrizeIdCount / 2 - row);
}
}  // namespace

MiniCtrl* BuildMiniTable(Node& parent, ResourceLoader& resources) {
  Node* node = parent.CreateChild("mini");
  node->size = panelSize;
  auto* mini = node->AddComponent<MiniCtrl>();

  Node* panel = node->CreateChild("panel");
  panel->size = panelSize;
  panel->AddComponent<Image>()->sprite = resources.LoadSprite("mini_bg");

  const float patternX = -panelSize.x / 2 + margin + patternSize.x / 2;
  Node* patterns = node->CreateChild("patterns");
  patterns->size = panelSize;
  for (int i = 0; i < SlotConf::PrizeIdCount; ++i) {
    Node* picture = patterns->CreateChild("mini_p" + std::to_string(i));
    picture->position = {patternX, RowY(i), 0};
    picture->size = patternSize;
    // The node's name doubles as the resource name, so renaming the node changes the picture
    // loaded.
    picture->AddComponent<Image>()->sprite = resources.LoadSprite(picture->name);
  }

  // The values take the rest of the row, from the pictures' right edge to the panel's margin.
  const float valuesLeft = patternX + patternSize.x / 2 + margin;
  // The left edge is -151 + 45 + 24 = -82 and the right edge 220 - 24 = 196, so each text is 278
  // wide, centred at x 57.
  const float valuesRight = panelSize.x / 2 - margin;
  Node* values = node->CreateChild("values");
  values->size = panelSize;
  // Creation order matters: MiniCtrl takes child i as the text of prize id i.
  for (int i = 0; i < SlotConf::PrizeIdCount; ++i) {
    Node* value = values->CreateChild("value" + std::to_string(i));
    value->position = {(valuesLeft + valuesRight) / 2, RowY(i), 0};
    value->size = {valuesRight - valuesLeft, rowPitch};
    auto* text = value->AddComponent<Text>();
    text->fontSize = valueFontSize;
    text->bold = true;
    text->alignment = TextAlign::MiddleRight;
    text->color = mini->colorDefault;
    auto* shadow = value->AddComponent<Shadow>();
    shadow->effectColor = {0, 0, 0, 0.6f};
    shadow->effectDistance = {2, -2};
  }
  mini->valuesHolder = values;
  return mini;
}
