/*
 * Drives the big display by switching the nodes of a ready-made subtree on and off and rewriting
 * their sprites and texts. Init looks the children up by index and must run first, since
 * SetBigBall and SetExtraPrice read the catalogue it stores. Each picture setter picks a state and
 * shows one picture; SetBolin and SetExtraPrice also choose the message, while SetDroping and
 * SetPay change the message line alone. Update then animates according to state, with one timer
 * and one tick counter shared by the idle animal and the blinking price.
 */
#include "widgets/BigDisplayCtrl.h"

#include <string>

#include "platform/core/CloneMap.h"
#include "platform/core/Image.h"
#include "platform/core/Node.h"
#include "platform/core/Outline.h"
#include "platform/core/Text.h"
#include "texts/Language.h"
#include "texts/TextLang.h"
#include "widgets/ResourcesCtrl.h"

namespace {

void Show(Component* widget, bool shown) {
  if (widget) widget->Owner()->SetActive(shown);
}

void Show(Node* node, bool shown) {
  if (node) node->SetActive(shown);
}

// Gives null when the node, the child or the component is absent, which is why the setters test
// each widget before using it.
template <class T>
T* ChildWidget(Node* node, std::size_t index) {
  Node* child = node ? node->Child(index) : nullptr;
  return child ? child->GetComponent<T>() : nullptr;
}

}  // namespace

// Children are taken by position, so their order in the subtree must not change; child 5 supplies
// both the press-play text and its outline.
void BigDisplayCtrl::Init(ResourcesCtrl& res) {
  resources = &res;
  Node* node = Owner();
  bolin = ChildWidget<Image>(node, 0);
  bigBall = ChildWidget<Image>(node, 1);
  bigBalNum = ChildWidget<Text>(node->Child(1), 0);
  extra = ChildWidget<Image>(node, 2);
  extraValue = ChildWidget<Text>(node->Child(2), 0);
  scratch = ChildWidget<Image>(node, 3);
  msgDroping = node->Child(4);
  msgPlay = ChildWidget<Text>(node, 5);
  msgPlayOutline = ChildWidget<Outline>(node, 5);
  msgExtra = ChildWidget<Text>(node, 6);
  msgPay = node->Child(7);
  msgPayValue = ChildWidget<Text>(msgPay, 1);
  for (std::size_t i = 0; i < 8; ++i) Show(node->Child(i), false);
}

// ---------------------------------------------------------------------------------------------
// The picture area

void BigDisplayCtrl::SetBolin() {
  state = 0;
  ctrlTimer = 10;  // the next frame ticks, and shows the new animal
  // Advances before showing, so the first call picks animal 1, and 3 wraps round to 0.
  animBolin = (animBolin + 1) % 4;
  Show(bolin, true);
  Show(bigBall, false);
  Show(extra, false);
  Show(scratch, false);
  SetPressPlay();
}

void BigDisplayCtrl::SetBigBall(std::int32_t num, std::int32_t scretchPos) {
  state = 1;
  ctrlTimer = 0;
  // Bands of nine on the big ball; 73 to 90 all share the last body.
  const std::int32_t last = static_cast<std::int32_t>(resources->ballColor.size()) - 1;
  // 27 gives 26 / 9 = 2 and 28 gives 27 / 9 = 3; zero or less falls into band 0. The cap comes
  // from ballColor, so ballBig needs at least as many entries.
  std::int32_t band = num > 0 ? (num - 1) / 9 : 0;
  if (band > last) band = last;
  if (bigBall) bigBall->sprite = resources->ballBig[static_cast<std::size_t>(band)];
  if (bigBalNum) {
    bigBalNum->text = std::to_string(num);
    // From band 3 on, the odd bands take white figures; band 1 is odd too but keeps black ones.
    const bool deepBody = band % 2 == 1 && band != 1;
    bigBalNum->color = deepBody ? Color{1, 1, 1, 1} : Color{0, 0, 0, 1};
  }
  // A position outside the frames, such as -1, asks for an uncovered ball.
  const bool covered =
      scretchPos >= 0 && scretchPos < static_cast<std::int32_t>(resources->scretch.size());
  if (covered && scratch)
    scratch->sprite = resources->scretch[static_cast<std::size_t>(scretchPos)];
  Show(scratch, covered);
  Show(bolin, false);
  Show(bigBall, true);
  Show(extra, false);
}

void BigDisplayCtrl::SetExtraPrice(std::int32_t price) {
  state = 2;
  ctrlTimer = 0;
  if (extra) extra->sprite = resources->extraPrice[price > 0 ? 1 : 0];
  if (extraValue) {
    extraValue->text = std::to_string(price);
    // Whole-number arithmetic, multiplied before dividing: 1000 has four figures and gives 56 * 3
    // / 4 = 42.
    const auto figures = static_cast<int>(extraValue->text.size());
    extraValue->fontSize =
        figures <= priceFigures ? priceFontSize : priceFontSize * priceFigures / figures;
  }
  Show(bolin, false);
  Show(bigBall, false);
  Show(scratch, false);
  Show(extra, true);
  if (msgExtra) {
    // The offer is composed in the language current at this call; a later change of language shows
    // only when the price is set again.
    const std::int32_t language = Language::GetLanguageId();
    msgExtra->text = TextLang::TranslateText("EXTRA BALL|BOLA EXTRA|BOLA EXTRA", language) + " " +
                     std::to_string(price) + " " +
                     TextLang::TranslateText("CREDITS|CRÉDITOS|CREDITOS", language);
  }
  ShowMessage(msgExtra ? msgExtra->Owner() : nullptr);
}

// ---------------------------------------------------------------------------------------------
// The message line: each message hides the other three

void BigDisplayCtrl::ShowMessage(const Node* shown) {
  Node* messages[] = {msgDroping, msgPlay ? msgPlay->Owner() : nullptr,
                      msgExtra ? msgExtra->Owner() : nullptr, msgPay};
  // Compares by address, so a null shown hides every message.
  for (Node* message : messages) Show(message, message == shown);
}

void BigDisplayCtrl::SetPressPlay() {
  ShowMessage(msgPlay ? msgPlay->Owner() : nullptr);
}

void BigDisplayCtrl::SetDroping() {
  ShowMessage(msgDroping);
}

// Leaves state alone, so the picture and its animation carry on above the amount.
void BigDisplayCtrl::SetPay(std::int32_t pay) {
  if (msgPayValue) msgPayValue->text = std::to_string(pay);
  ShowMessage(msgPay);
}

// ---------------------------------------------------------------------------------------------
// The animation tick

void BigDisplayCtrl::Update(float dt) {
  if (!resources) return;
  if (state == 0) {
    ctrlTimer += dt;
    if (!(ctrlTimer > tickPeriod)) return;
    // The excess over the period is dropped, not carried over, so one long frame still yields a
    // single tick.
    ctrlTimer = 0;
    // Each animal has two neighbouring sprites: animal 2 at count 11 gives 11 % 6 = 5, 5 / 5 = 1,
    // hence sprite 1 + 4 = 5. Four animals need eight entries.
    ++ctrlPos;
    // The main frame for five ticks, the other frame on every sixth.
    if (bolin)
      bolin->sprite = resources->bolin[static_cast<std::size_t>((ctrlPos % 6) / 5 + 2 * animBolin)];
    const bool even = ctrlPos % 2 == 0;
    if (msgPlayOutline)
      msgPlayOutline->effectColor = {1, 252.0f / 255.0f, 155.0f / 255.0f,
                                     even ? 67.0f / 255.0f : 0};
    if (msgPlay) msgPlay->color = even ? Color{1, 1, 0, 1} : Color{1, 0.7f, 0, 1};
  } else if (state == 2) {
    ctrlTimer += dt;
    if (!(ctrlTimer > tickPeriod)) return;
    ctrlTimer = 0;
    ctrlPos = (ctrlPos + 1) % 2;
    // 0 draws the price green and 1 draws it white.
    const float pos = static_cast<float>(ctrlPos);
    if (extraValue) extraValue->color = {pos, 1, pos, 1};
  }
}

// Covers the pointers into the subtree; a new widget field needs its line here too, or a clone
// would go on using the original's widget. resources is left out, so copies share one catalogue.
void BigDisplayCtrl::Remap(const CloneMap& map) {
  map.Remap(bolin);
  map.Remap(bigBall);
  map.Remap(bigBalNum);
  map.Remap(extra);
  map.Remap(extraValue);
  map.Remap(scratch);
  map.Remap(msgDroping);
  map.Remap(msgPlay);
  map.Remap(msgPlayOutline);
  map.Remap(msgExtra);
  map.Remap(msgPay);
  map.Remap(msgPayValue);
}
