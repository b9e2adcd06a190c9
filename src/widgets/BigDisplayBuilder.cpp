#include "widgets/BigDisplayBuilder.h"

#include "platform/core/Backend.h"
#include "platform/core/Image.h"
#include "platform/core/Node.h"
#include "platform/core/Outline.h"
#include "platform/core/Text.h"
#include "texts/TextLang.h"
#include "ui/BuilderParts.h"
#include "ui/ScreenLook.h"
#include "widgets/BigDisplayCtrl.h"

namespace {

constexpr Vec3 pictureArea{0, 50, 0};
constexpr Vec3 messageLine{0, -160, 0};
constexpr Vec2 messageSize{410, 64};
constexpr Color readout = ScreenLook::readoutInk;

Node* AddImage(Node& parent, const char* name, Vec3 position, Vec2 size) {
  Node* node = parent.CreateChild(name);
  node->position = position;
  node->size = size;
  node->AddComponent<Image>();
  return node;
}

// A dark edge that keeps a light text readable on any body colour.
void AddEdge(Text& text, float distance) {
  auto* edge = text.Owner()->AddComponent<Outline>();
  edge->effectColor = {0.1f, 0.05f, 0.02f, 0.85f};
  edge->effectDistance = {distance, -distance};
}

}  // namespace

BigDisplayCtrl* BuildBigDisplay(Node& parent, ResourceLoader& resources) {
  Node* node = parent.CreateChild("bigDisplay");
  node->size = {440, 440};
  node->AddComponent<Image>()->sprite = resources.LoadSprite("display_bg");
  auto* display = node->AddComponent<BigDisplayCtrl>();

  AddImage(*node, "bolin", pictureArea, {240, 240});
  Node* ball = AddImage(*node, "bigBall", pictureArea, {260, 260});
  AddBoldText(*ball, "number", {0, 0, 0}, {260, 260}, 104, TextAlign::MiddleCenter, {0, 0, 0, 1});
  Node* badge = AddImage(*node, "extra", pictureArea, {260, 260});
  // On the badge's dark plate, which both badges have at their middle (144 units across on the
  // paid one, 132 on the free one); the display shrinks a price of four figures or more.
  Text* price = AddBoldText(*badge, "value", {0, 0, 0}, {144, 80}, BigDisplayCtrl::priceFontSize,
                            TextAlign::MiddleCenter, {1, 1, 1, 1});
  AddEdge(*price, 3);
  AddImage(*node, "scratch", pictureArea, {260, 260});

  Node* droping = node->CreateChild("msgDroping");
  droping->position = messageLine;
  droping->size = messageSize;
  Text* luck =
      AddBoldText(*droping, "text", {0, 0, 0}, messageSize, 40, TextAlign::MiddleCenter, readout);
  luck->text = "GOOD LUCK!|BOA SORTE!|¡BUENA SUERTE!";
  luck->Owner()->AddComponent<TextLang>();

  Text* play = AddBoldText(*node, "msgPlay", messageLine, messageSize, 44, TextAlign::MiddleCenter,
                           {1, 1, 0, 1});
  play->text = "PRESS PLAY|APERTE JOGAR|PULSE JUGAR";
  auto* glow = play->Owner()->AddComponent<Outline>();
  glow->effectColor = {1, 252.0f / 255.0f, 155.0f / 255.0f, 67.0f / 255.0f};
  glow->effectDistance = {4, -4};
  play->Owner()->AddComponent<TextLang>();

  // One line across the frame up to a price of three figures in every language (and four in
  // English); a longer one breaks onto a second line inside the frame.
  Text* offer =
      AddBoldText(*node, "msgExtra", messageLine, {416, 84}, 26, TextAlign::MiddleCenter, readout);
  offer->wrap = true;

  Node* pay = node->CreateChild("msgPay");
  pay->position = messageLine;
  pay->size = messageSize;
  Text* label = AddBoldText(*pay, "label", {-100, 0, 0}, {200, 64}, 34, TextAlign::MiddleRight,
                            ScreenLook::brass);
  label->text = "PRIZE|PRÊMIO|PREMIO";
  label->Owner()->AddComponent<TextLang>();
  AddBoldText(*pay, "value", {112, 0, 0}, {200, 64}, 44, TextAlign::MiddleLeft, readout);
  return display;
}
