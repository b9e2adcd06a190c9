/*
 * Lays out a 1920 by 1080 screen around its centre, y upwards: title, credit, two offers, a shelf
 * of five buy buttons, a notice and a line of keys, from top to bottom. IconButton sets a label
 * beside its icon and LabelOf fetches it back, so that Build can hand it out in Parts. Presses
 * reach MainCtrl through Bind, while GameScene::Build copies the labels from Parts into MainCtrl's
 * fields.
 */
#include "screens/CreditScene.h"

#include <vector>

#include "platform/core/Backend.h"
#include "platform/core/Button.h"
#include "platform/core/Node.h"
#include "platform/core/Text.h"
#include "screens/MainCtrl.h"
#include "ui/LabelFit.h"
#include "ui/Notice.h"
#include "ui/ScreenLook.h"

using namespace ScreenLook;

namespace {

constexpr float titleY = 462;
constexpr float creditY = 290;
constexpr float offerY = 80;
constexpr Vec2 offerSize{640, 200};
constexpr float buyY = -170;
constexpr Vec2 buySize{330, 160};
constexpr float hintY = -380;
// The shelf ends at -170 - 125 = -295 and the keys begin at -360; the notice, 40 high, takes -305
// to -345.
constexpr float noticeY = -325;  // between the shelf's foot and the line of keys
constexpr int offerFont = 32;    // "ASSISTA UM VÍDEO PARA" fits beside the icon

// The offers' top edge is 80 + 100 = 180 and 290 - 50 is 240, so this holds while air is at most
// 60.
static_assert(creditY - 50 - air >= offerY + offerSize.y / 2, "the offers sit under the credit");
static_assert(hintY - 20 > bannerTop, "the banner's strip stays free");

// The label of a picture button whose icon takes its left part.
Button* IconButton(Node& parent, ResourceLoader& sprites, const char* name, const char* sprite,
                   Vec3 at, Vec2 size, float iconWidth, int fontSize) {
  // A little air on both sides, so that a label that fits exactly touches neither the icon
  // nor the rim.
  const float left = -size.x / 2 + iconWidth + 8;
  const float right = size.x / 2 - 24;
  // For an offer, 640 wide with a 190 icon, left is -122 and right 296: the label's box is 418
  // wide, centred at 87.
  return PictureButton(parent, sprites, name, sprite, at, size, "", fontSize, false,
                       {(left + right) / 2, 0}, {right - left, size.y - 30});
}

// Relies on the label being the first child of the button's node.
Text* LabelOf(Button* button) {
  return button->Owner()->Child(0)->GetComponent<Text>();
}

}  // namespace

CreditScene::Parts CreditScene::Build(Node& parent, ResourceLoader& sprites, TextMetrics* metrics,
                                      MainCtrl& main, bool keyHints) {
  Parts parts;
  Node* screen = Box(parent, "credit", {0, 0, 0}, {1920, 1080});
  parts.screen = screen;
  Picture(*Box(*screen, "felt", {0, 0, 0}, {1920, 1080}), sprites, "menu_bg");

  Node* title = Box(*screen, "title", {0, titleY, 0}, {1000, 80});
  Label(*title, "MORE CREDITS|MAIS CRÉDITOS|MÁS CRÉDITOS", 60, brassLight, true);
  parts.back = PictureButton(*screen, sprites, "back", "menu_back", {-810, titleY, 0}, {220, 100},
                             "BACK|VOLTAR|VOLVER", 28, true, {40, 2}, {120, 76});
  parts.back->Bind(&main, &MainCtrl::OnClickMainMenuFromCredit);
  FitLabel(parts.back, metrics);

  parts.credit =
      Readout(*screen, sprites, "credit", {0, creditY, 0}, 440, "CREDIT|CRÉDITO|CRÉDITO");

  // Leaves a gap of air + 40 between the two offers, half of it on each side of the centre.
  const float offerX = (offerSize.x + air) / 2 + 20;
  parts.free = IconButton(*screen, sprites, "free", "credit_free", {-offerX, offerY, 0}, offerSize,
                          190, offerFont);
  parts.free->Bind(&main, &MainCtrl::OnFreeCredits);
  parts.freeText = LabelOf(parts.free);
  FitLabel(parts.free, metrics);
  parts.video = IconButton(*screen, sprites, "video", "credit_video", {offerX, offerY, 0},
                           offerSize, 190, offerFont);
  parts.video->Bind(&main, &MainCtrl::OnVideoReward);
  parts.videoText = LabelOf(parts.video);
  FitLabel(parts.video, metrics);

  Picture(*Box(*screen, "shelf", {0, buyY, 0}, {1820, 250}), sprites, "credit_shelf");
  for (std::size_t i = 0; i < parts.buy.size(); ++i) {
    // Button 2 stands at the centre, 0 and 4 two steps of 330 + air to its left and right.
    const float x = (static_cast<float>(i) - 2.0f) * (buySize.x + air);
    Button* buy = IconButton(*screen, sprites, "buy", "credit_buy", {x, buyY, 0}, buySize, 92, 26);
    // The same index picks the place in parts.buy, from which GameScene binds keys 1 to 5, so key,
    // position and argument agree.
    buy->Bind(&main, &MainCtrl::OnBuyCredit, static_cast<std::int32_t>(i));
    parts.buy[i] = buy;
    parts.buyText[i] = LabelOf(buy);
  }
  // The five offers read at one size, the smallest that keeps the longest inside its button.
  if (metrics != nullptr)
    screen->AddComponent<LabelFit>(std::vector<Text*>(parts.buyText.begin(), parts.buyText.end()),
                                   metrics);

  // A buy button's answer: this version sells nothing.
  Node* notAvailable = Box(*screen, "notAvailable", {0, noticeY, 0}, {1400, 40});
  Label(*notAvailable,
        "NOT AVAILABLE IN THIS VERSION|NÃO DISPONÍVEL NESTA VERSÃO|NO DISPONIBLE EN ESTA VERSIÓN",
        30, cream, true);
  parts.buyNotice = screen->AddComponent<Notice>(notAvailable, 2.0f);

  Node* hint = Box(*screen, "keys", {0, hintY, 0}, {1700, 40});
  Label(*hint,
        "F  FREE CREDITS     V  VIDEO     1 - 5  BUY     ESC  BACK"
        "|F  CRÉDITOS GRÁTIS     V  VÍDEO     1 - 5  COMPRAR     ESC  VOLTAR"
        "|F  CRÉDITOS GRATIS     V  VIDEO     1 - 5  COMPRAR     ESC  VOLVER",
        26, brass, true);
  // The line is built either way and only switched off, so the screen's children don't depend on
  // keyHints.
  hint->SetActive(keyHints);
  return parts;
}
