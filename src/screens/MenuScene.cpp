/*
 * Builds the menu's node tree in a 1920 by 1080 box, with the origin at its centre and y pointing
 * up, and binds its buttons to MainCtrl's handlers. Build goes from the logo and badge through the
 * readouts and buttons to the key hints, and returns the main pieces in Parts. The MenuReadouts
 * component gets its two labels here but not its gameCtrl, and it writes nothing while that is
 * null.
 */
#include "screens/MenuScene.h"

#include <string>

#include "platform/core/Backend.h"
#include "platform/core/Button.h"
#include "platform/core/Node.h"
#include "platform/core/Text.h"
#include "screens/MainCtrl.h"
#include "screens/MenuReadouts.h"
#include "ui/ScreenLook.h"

using namespace ScreenLook;

namespace {

constexpr float logoY = 350;
constexpr float readoutY = 90;
constexpr float readoutWidth = 420;
constexpr float playY = -100;
constexpr float rowY = -275;
constexpr float rowWidth = 330;
constexpr float hintY = -395;

// 55 is half a row button's height and 20 half the hint line's. With the row at -275 its lower
// edge is -330, and the hints' upper edge is -375, so air must stay below 45.
static_assert(rowY - 55 - air > hintY + 20, "the key hints sit under the buttons");
static_assert(hintY - 20 > bannerTop, "the banner's strip stays free");

}  // namespace

MenuScene::Parts MenuScene::Build(Node& parent, ResourceLoader& sprites, TextMetrics* metrics,
                                  MainCtrl& main, const char* version, bool keyHints) {
  Parts parts;
  Node* screen = Box(parent, "menu", {0, 0, 0}, {1920, 1080});
  parts.screen = screen;
  Picture(*Box(*screen, "felt", {0, 0, 0}, {1920, 1080}), sprites, "menu_bg");

  Node* logo = Box(*screen, "logo", {0, logoY, 0}, {1200, 300});
  Picture(*logo, sprites, "menu_logo");
  Node* name = Box(*logo, "name", {0, 4, 0}, {900, 170});
  Label(*name, "BINGO CASCADE", 92, brassLight, false);
  // The logo's four balls carry numbers as the table's do: on the body, black on the light
  // bodies, white on the deep ones, each number of its body's band.
  struct LogoBall {
    const char* number;
    Vec3 at;  // the ball's centre in the logo
    int fontSize;
    bool white;
  };
  static constexpr LogoBall logoBalls[4] = {
      {"7", {-530, -50, 0}, 52, false},
      {"33", {-548, 64, 0}, 32, true},
      {"55", {530, -50, 0}, 52, true},
      {"45", {550, 64, 0}, 32, false},
  };
  for (const LogoBall& ball : logoBalls) {
    // The box grows with the digits: size 52 gives a side of 93.6, size 32 gives 57.6.
    const float side = static_cast<float>(ball.fontSize) * 1.8f;
    Node* number = Box(*logo, "ball", ball.at, {side, side});
    Label(*number, ball.number, ball.fontSize, ball.white ? labelInk : Color{0, 0, 0, 1}, false,
          false);
  }

  Node* badge = Box(*screen, "version", {800, 470, 0}, {200, 60});
  Picture(*badge, sprites, "version_badge");
  Node* versionText = Box(*badge, "text", {0, 0, 0}, {180, 50});
  Label(*versionText, std::string("v") + version, 26, readoutInk, false);
  // The badge node is handed out, not its text, so a turn tilts the picture and the text together.
  parts.version = badge;

  auto* readouts = screen->AddComponent<MenuReadouts>();
  readouts->credit =
      Readout(*screen, sprites, "credit", {-(readoutWidth + air) / 2 - 20, readoutY, 0},
              readoutWidth, "CREDIT|CRÉDITO|CRÉDITO");
  readouts->jackpot =
      Readout(*screen, sprites, "jackpot", {(readoutWidth + air) / 2 + 20, readoutY, 0},
              readoutWidth, "JACKPOT|ACUMULADO|POZO");
  parts.readouts = readouts;

  parts.play = PictureButton(*screen, sprites, "play", "menu_play", {0, playY, 0}, {560, 150},
                             "PLAY|JOGAR|JUGAR", 64, true);
  parts.play->Bind(&main, &MainCtrl::OnClickMainGame);
  FitLabel(parts.play, metrics);

  struct RowButton {
    const char* name;
    const char* label;
  };
  // This is the order on screen and also the index used for Parts and the bindings below, so the
  // two must change together.
  static constexpr RowButton row[5] = {
      {"help", "HELP|AJUDA|AYUDA"},
      {"recall", "RECALL|HISTÓRICO|HISTORIAL"},
      {"credit", "MORE CREDITS|MAIS CRÉDITOS|MÁS CRÉDITOS"},
      {"moreGames", "MORE GAMES|MAIS JOGOS|MÁS JUEGOS"},
      {"social", "FOLLOW US|SIGA-NOS|SÍGUENOS"},
  };
  Button* buttons[5] = {};
  for (int i = 0; i < 5; ++i) {
    // Centres the row on x = 0: the third button sits at 0, the first at -2 * (330 + air).
    const float x = (static_cast<float>(i) - 2) * (rowWidth + air);
    buttons[i] = PictureButton(*screen, sprites, row[i].name, "menu_button", {x, rowY, 0},
                               {rowWidth, 110}, row[i].label, 36, true);
    FitLabel(buttons[i], metrics);
  }
  parts.help = buttons[0];
  // The bound true names the menu as the origin, which skips the table's guard and makes the way
  // back lead here.
  parts.help->Bind(&main, &MainCtrl::OnClickHelp, true);
  parts.recall = buttons[1];
  parts.recall->Bind(&main, &MainCtrl::OnClickRecall, true);
  parts.credit = buttons[2];
  parts.credit->Bind(&main, &MainCtrl::OnClickMoreCredit);
  parts.moreGames = buttons[3];
  parts.moreGames->Bind(&main, &MainCtrl::OnClickMoreGames);
  parts.social = buttons[4];
  parts.social->Bind(&main, &MainCtrl::OnClickFacebook);

  Node* hint = Box(*screen, "keys", {0, hintY, 0}, {1700, 40});
  Label(*hint,
        "ENTER  PLAY     H  HELP     R  RECALL     C  MORE CREDITS     M  SOUND ON / OFF"
        "|ENTER  JOGAR     H  AJUDA     R  HISTÓRICO     C  MAIS CRÉDITOS     M  SOM LIGADO / "
        "DESLIGADO"
        "|ENTER  JUGAR     H  AYUDA     R  HISTORIAL     C  MÁS CRÉDITOS     M  SONIDO SÍ / NO",
        26, brass, true);
  // Built either way and only switched off, so the tree has the same nodes with or without hints.
  hint->SetActive(keyHints);
  return parts;
}
