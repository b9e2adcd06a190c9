#include "screens/GameScene.h"

#include <string>

#include "ads/MyAdMob.h"
#include "bonus/Bonus1.h"
#include "help/HelpCtrl.h"
#include "platform/core/App.h"
#include "platform/core/Button.h"
#include "platform/core/Image.h"
#include "platform/core/Key.h"
#include "platform/core/KeyMap.h"
#include "platform/core/Node.h"
#include "platform/core/Text.h"
#include "platform/core/UiScaler.h"
#include "screens/CreditFlash.h"
#include "screens/KeyRouter.h"
#include "screens/MainCtrl.h"
#include "screens/MenuReadouts.h"
#include "screens/MuteSwitch.h"
#include "screens/RecallCtrl.h"
#include "sound/AudioCtrl.h"
#include "sound/AudioCtrlBuilder.h"
#include "table/GameCtrl.h"
#include "ui/LabelFit.h"
#include "ui/PanelButtonLook.h"
#include "ui/ScreenLook.h"
#include "ui/ScreenRatio.h"
#include "ui/ShownWhile.h"
#include "widgets/BingoBallBuilder.h"

#ifndef BC_VERSION
#define BC_VERSION "0.1.0"
#endif

namespace {

// The table's MENU and HELP buttons stand one over the other between the panel's last button
// and the ball holder's backing, whose balls fill the holder down to its foot.
constexpr float tableButtonsRight = BallHolderLayout::tableLeft - 12;
constexpr float tableButtonsGap = 8;

void BindScreenKeys(KeyRouter& router, const GameScene::Parts& p) {
  KeyMap& menu = router.Screen(KeyRouter::menu);
  menu.BindButton(Key::Enter, p.menu.play);
  menu.BindButton(Key::Space, p.menu.play);
  menu.BindButton(Key::H, p.menu.help);
  menu.BindButton(Key::C, p.menu.credit);
  menu.BindButton(Key::G, p.menu.moreGames);
  menu.BindButton(Key::F, p.menu.social);

  KeyMap& table = router.Screen(KeyRouter::table);
  TableScene::BindKeys(table, p.table);
  table.BindButton(Key::H, p.tableHelp);
  table.BindButton(Key::R, p.tableRecall);
  menu.BindButton(Key::R, p.menu.recall);

  KeyMap& recall = router.Screen(KeyRouter::recall);
  recall.BindButton(Key::Left, p.recall.previous);
  recall.BindButton(Key::Right, p.recall.next);
  recall.BindButton(Key::Enter, p.recall.playAgain);
  recall.BindButton(Key::Space, p.recall.playAgain);

  KeyMap& help = router.Screen(KeyRouter::help);
  help.BindButton(Key::Left, p.help.previous);
  help.BindButton(Key::Right, p.help.next);
  // The auto-extra setting's own buttons: 2 lowers, 3 raises.
  Node* setting = p.help.help->Owner();
  help.BindButton(Key::Minus, setting->Child(2)->GetComponent<Button>());
  help.BindButton(Key::Plus, setting->Child(3)->GetComponent<Button>());

  KeyMap& credit = router.Screen(KeyRouter::credit);
  credit.BindButton(Key::F, p.credit.free);
  credit.BindButton(Key::V, p.credit.video);
  static constexpr Key digits[5] = {Key::Num1, Key::Num2, Key::Num3, Key::Num4, Key::Num5};
  for (std::size_t i = 0; i < p.credit.buy.size(); ++i)
    credit.BindButton(digits[i], p.credit.buy[i]);
}

}  // namespace

const char* GameScene::Version() {
  return BC_VERSION;
}

GameScene::Parts GameScene::Build(App& app, RandomSource& random, PrefsStore& prefs,
                                  const Options& options) {
  const Backend& platform = app.Services();
  ResourceLoader& sprites = *platform.resources;
  Parts parts;

  Node* layout = app.Root().CreateChild("layout");
  layout->size = {1920, 1080};
  parts.layout = layout;
  auto* scaler = layout->AddComponent<UiScaler>();
  scaler->matchWidthOrHeight = 0.5f;
  // The menu controller comes first on the root, so the menu is shown before any screen starts.
  auto* main = layout->AddComponent<MainCtrl>(
      *platform.urls, *platform.log, options.settings.moreGamesUrl, options.settings.socialUrl);
  parts.main = main;
  parts.ratio = layout->AddComponent<ScreenRatio>(*platform.screen, *platform.log);
  parts.ratio->scaler = scaler;
  parts.flash = layout->AddComponent<CreditFlash>();
  // Past the work area's edges, on screens the fitting cannot fill, the felt's darkest shade
  // rather than black.
  Node* backdrop = layout->CreateChild("backdrop");
  backdrop->size = {8000, 8000};
  auto* shade = backdrop->AddComponent<Image>();
  shade->solid = true;
  shade->color = {0x2a / 255.0f, 0x0a / 255.0f, 0x14 / 255.0f, 1};

  parts.audio = BuildAudio(*layout, *platform.audio);
  Node* admobNode = layout->CreateChild("admob");
  parts.admob = admobNode->AddComponent<MyAdMob>(platform.ads, *platform.clock, *platform.log,
                                                 options.settings.ads);

  parts.menu =
      MenuScene::Build(*layout, sprites, platform.text, *main, Version(), options.keyHints);
  parts.help = HelpScene::Build(*layout, sprites, platform.text, *parts.audio, options.keyHints);
  parts.help.back->Bind(main, &MainCtrl::OnClickHelpNextPage);
  parts.table = TableScene::Build(app, random, prefs,
                                  {.simulator = options.simulator,
                                   .animalSeed = options.animalSeed,
                                   .keyHints = options.keyHints,
                                   .parent = layout,
                                   .audio = parts.audio,
                                   .help = parts.help.help,
                                   .admob = parts.admob});
  parts.credit = CreditScene::Build(*layout, sprites, platform.text, *main, options.keyHints);
  parts.recall = RecallScene::Build(*layout, sprites, platform.text);
  parts.recall.back->Bind(main, &MainCtrl::OnClickRecallBack);
  parts.recall.recall->table = parts.table.game;
  GameCtrl* game = parts.table.game;

  // The table's own way to the menu and to the help pages, beside its last panel button.
  using namespace ScreenLook;
  const Node* last = game->buttonsHolder->Child(game->buttonsHolder->ChildCount() - 1);
  const float left = last->position.x + last->size.x / 2 + 12;
  const Vec2 size{tableButtonsRight - left, (last->size.y - tableButtonsGap) / 2};
  const float x = (left + tableButtonsRight) / 2;
  const float offset = size.y / 2 + tableButtonsGap / 2;
  const float recallLeft = left + 44;  // clear of the prize table's frame
  const float recallGap = 36;          // above MENU: room for MENU's touch area on a phone
  parts.tableMenu =
      PictureButton(*parts.table.table, sprites, "menu", "menu_small",
                    {x, last->position.y + offset, 0}, size, "MENU|MENU|MENÚ", 28, true);
  parts.tableMenu->Bind(main, &MainCtrl::OnClickMainMenuFromGame);
  FitLabel(parts.tableMenu, platform.text);
  parts.tableHelp =
      PictureButton(*parts.table.table, sprites, "helpButton", "menu_small",
                    {x, last->position.y - offset, 0}, size, "HELP|AJUDA|AYUDA", 28, true);
  parts.tableHelp->Bind(main, &MainCtrl::OnClickHelp, false);
  FitLabel(parts.tableHelp, platform.text);
  // RECALL stands over MENU in the room the prize table leaves on its right: a tall key whose
  // clock reads at a glance, its word under the clock. On a touch screen the word would be too
  // small to read, so the key is the clock alone; the space above MENU stays free for MENU's
  // touch area.
  const bool recallWord = options.keyHints;
  const Vec2 recallSize{tableButtonsRight - recallLeft, recallWord ? 150.0f : 104.0f};
  parts.tableRecall = PictureButton(
      *parts.table.table, sprites, "recallButton", recallWord ? "recall_button" : "recall_key",
      {(recallLeft + tableButtonsRight) / 2,
       last->position.y + offset + size.y / 2 + recallGap + recallSize.y / 2, 0},
      recallSize, recallWord ? "RECALL|HISTÓRICO|HISTORIAL" : "", 20, recallWord,
      {0, -recallSize.y / 2 + 24}, {recallSize.x - 10, 30});
  parts.tableRecall->Bind(main, &MainCtrl::OnClickRecall, false);
  FitLabel(parts.tableRecall, platform.text);
  // The table is left only between hands: the three show it.
  for (Button* leave : {parts.tableMenu, parts.tableHelp, parts.tableRecall})
    leave->Owner()->GetComponent<PanelButtonLook>()->available = [game] {
      return game->CanButtonExit();
    };

  // The table's badge reads the version the menu's does.
  if (Text* version = game->objVersion->Child(0)->GetComponent<Text>(); version != nullptr)
    version->text = std::string("v") + Version();

  // The menu controller's scene fields.
  main->audioCtrl = parts.audio;
  main->screenMenu = parts.menu.screen;
  main->screenMainGame = parts.table.table;
  main->screenHelp = parts.help.screen;
  main->screenMoreCredit = parts.credit.screen;
  main->screenRecall = parts.recall.screen;
  main->recall = parts.recall.recall;
  main->help = parts.help.help;
  main->admob = parts.admob;
  main->gameCtrl = parts.table.game;
  main->btFreeText = parts.credit.freeText;
  main->btFreeObj = parts.credit.free;
  main->btVideoText = parts.credit.videoText;
  main->btVideoObj = parts.credit.video;
  main->txtCred = parts.credit.credit;
  main->btBuyText.assign(parts.credit.buyText.begin(), parts.credit.buyText.end());
  main->buyNotice = parts.credit.buyNotice;
  main->objVersion = parts.menu.version;
  main->helpPages = parts.help.pages;
  parts.menu.readouts->gameCtrl = parts.table.game;

  // While the sound is off, the no-credit answer shows on the credit readout.
  parts.flash->credit = game->displayHolder->Child(0)->GetComponent<Text>();
  parts.flash->audioCtrl = parts.audio;
  if (options.mute != nullptr) {
    CreditFlash* flash = parts.flash;
    options.mute->onSilenced = [flash](std::string_view clip) { flash->OnSilenced(clip); };
    // Over every screen while the sound is off, in the top-right corner that each screen
    // leaves free under its version badge.
    Node* sign = Box(*layout, "muted", {783, 421, 0}, {280, 40});
    Picture(*sign, sprites, "caption_box");
    Node* words = Box(*sign, "text", {0, 0, 0}, {256, 34});
    words->AddComponent<LabelFit>(
        Label(*words,
              options.keyHints ? "SOUND OFF (M)|SOM DESLIGADO (M)|SONIDO APAGADO (M)"
                               : "SOUND OFF|SOM DESLIGADO|SONIDO APAGADO",
              22, brassLight, true),
        platform.text);
    MuteSwitch* mute = options.mute;
    layout->AddComponent<ShownWhile>(sign, [mute] { return mute->Muted(); });
    parts.muteSign = sign;
  }

  parts.keys = layout->AddComponent<KeyRouter>(*main, options.mute, options.adClose);
  BindScreenKeys(*parts.keys, parts);
  parts.keys->Install(app.Keys());
  // On a touch screen the recall pages by swipes too: drawn to the left, the newer hand comes,
  // as Right brings it; through the keys, so that an advertisement on show keeps them.
  app.OnSwipe([main, keys = parts.keys](bool leftward) {
    if (main->screenRecall != nullptr && main->screenRecall->ActiveSelf())
      keys->Press(leftward ? Key::Right : Key::Left);
  });
  return parts;
}
