#include "widgets/BingoCardBuilder.h"

#include "platform/core/Backend.h"
#include "platform/core/Image.h"
#include "platform/core/Node.h"
#include "platform/core/Outline.h"
#include "platform/core/Text.h"
#include "texts/TextLang.h"
#include "ui/BuilderParts.h"
#include "ui/ScreenLook.h"
#include "widgets/BingoCard.h"

namespace {

constexpr Color captionLabel = ScreenLook::brass;
constexpr Color captionValue = ScreenLook::readoutInk;

Text* AddLabel(Node& parent, const char* name, const char* threeLanguages, Vec3 position, Vec2 size,
               int fontSize, TextAlign alignment, Color color) {
  Text* text = AddBoldText(parent, name, position, size, fontSize, alignment, color);
  text->text = threeLanguages;
  text->Owner()->AddComponent<TextLang>();
  return text;
}

}  // namespace

BingoCard* BuildBingoCard(Node& parent, ResourceLoader& resources) {
  Node* node = parent.CreateChild("card");
  node->size = {520, 230};
  auto* frame = node->AddComponent<Image>();
  frame->sprite = resources.LoadSprite("card_frame");
  auto* card = node->AddComponent<BingoCard>();
  card->cardImage = frame;

  Node* face = node->CreateChild("face");
  face->size = {500, 210};
  face->AddComponent<Image>()->sprite = resources.LoadSprite("card_face");

  // The cell template; the card view copies it and places the copies.
  Node* numbers = node->CreateChild("numbers");
  numbers->position = {24, 0, 0};
  numbers->size = {490, 180};
  card->numberHolder = numbers;
  Node* cell = numbers->CreateChild("cell");
  cell->size = {80, 60};
  // The plain cell and the first overlay frame until the card view chooses: a good cell beyond
  // the seven that blink shows this frame and never an empty one.
  cell->AddComponent<Image>()->sprite = resources.LoadSprite("g01");
  // The number a little above the middle, so that an extra-ball value fits under it; two bold
  // figures at 38 stay inside the marked cell's dab.
  AddBoldText(*cell, "number", {0, 4, 0}, {80, 60}, 38, TextAlign::MiddleCenter, {0, 0, 0, 1});
  Node* good = cell->CreateChild("good");
  good->size = {80, 60};
  good->AddComponent<Image>()->sprite = resources.LoadSprite("good1");
  good->SetActive(false);
  Text* value =
      AddBoldText(*cell, "value", {0, -22, 0}, {80, 24}, 28, TextAlign::MiddleCenter, {1, 1, 1, 1});
  auto* valueEdge = value->Owner()->AddComponent<Outline>();
  valueEdge->effectColor = {0.1f, 0.05f, 0.02f, 0.9f};
  valueEdge->effectDistance = {1.5f, -1.5f};

  Node* lines = node->CreateChild("lines");
  lines->position = {24, 0, 0};
  lines->size = {490, 180};
  card->linesHolder = lines;
  // An overlay covers the whole grid, centred on the middle cell.
  Node* line = lines->CreateChild("line");
  line->position = {-24, 0, 0};
  line->size = {500, 200};
  line->AddComponent<Image>();
  line->SetActive(false);

  // A little air between the frame (down to y -115) and the strip (y -121 to -155).
  Node* caption = node->CreateChild("caption");
  caption->position = {0, -138, 0};
  caption->size = {520, 34};
  caption->AddComponent<Image>()->sprite = resources.LoadSprite("card_caption");
  // On a phone the table shows the cards small: under 28 units their texts read below 9 CSS
  // pixels there.
  AddLabel(*caption, "betLabel", "BET|APOSTA|APUESTA", {-171, 0, 0}, {150, 34}, 28,
           TextAlign::MiddleLeft, captionLabel);
  card->txtBetValue = AddBoldText(*caption, "betValue", {-40, 0, 0}, {90, 34}, 28,
                                  TextAlign::MiddleLeft, captionValue);
  AddLabel(*caption, "prizeLabel", "PRIZE|PRÊMIO|PREMIO", {35, 0, 0}, {130, 34}, 28,
           TextAlign::MiddleRight, captionLabel);
  card->txtPrizeValue = AddBoldText(*caption, "prizeValue", {176, 0, 0}, {140, 34}, 28,
                                    TextAlign::MiddleRight, captionValue);
  return card;
}
