#include "screens/TableScene.h"

#include <array>
#include <memory>
#include <string>

#include "ads/MyAdMob.h"
#include "bonus/Bonus1.h"
#include "bonus/BonusScene.h"
#include "help/HelpCtrl.h"
#include "help/HelpCtrlBuilder.h"
#include "platform/core/App.h"
#include "platform/core/Button.h"
#include "platform/core/Image.h"
#include "platform/core/Key.h"
#include "platform/core/KeyMap.h"
#include "platform/core/Node.h"
#include "platform/core/Text.h"
#include "platform/core/UiScaler.h"
#include "sound/AudioCtrl.h"
#include "sound/AudioCtrlBuilder.h"
#include "table/GameCtrl.h"
#include "texts/TextLang.h"
#include "ui/FontFit.h"
#include "ui/LabelFit.h"
#include "ui/PanelButtonLook.h"
#include "ui/Pulse.h"
#include "ui/ScreenLook.h"
#include "widgets/BigDisplayBuilder.h"
#include "widgets/BigDisplayCtrl.h"
#include "widgets/BingoBallBuilder.h"
#include "widgets/BingoCard.h"
#include "widgets/BingoCardBuilder.h"
#include "widgets/MiniCtrl.h"
#include "widgets/MiniCtrlBuilder.h"

namespace {

// ---------------------------------------------------------------------------------------------
// The layout, in table units (1920 x 1080, origin at the centre, y up), 24 units of air between
// boxes. Left of the ball holder's backing (x 642 and beyond) the table has x -936 to 618.

constexpr float air = 24;

// Readouts along the top: a caption strip over a value box.
constexpr float captionHeight = 32;
constexpr float boxHeight = 88;
constexpr float readoutTop = 540 - air;
struct ReadoutPlace {
  const char* caption;  // three languages
  float left;
  float width;
};
// In the order of the display holder's children: credit, total bet, prize, jackpot, ball
// count, good total; on screen the jackpot stands in the middle.
constexpr std::array<ReadoutPlace, 6> readouts = {{
    {"CREDIT|CRÉDITO|CRÉDITO", -936, 220},
    {"TOTAL BET|APOSTA TOTAL|APUESTA TOTAL", -692, 220},
    {"PRIZE|PRÊMIO|PREMIO", -448, 220},
    {"JACKPOT|ACUMULADO|POZO", -204, 328},
    {"BALL|BOLA|BOLA", 148, 220},
    {"TO WIN|A GANHAR|POR GANAR", 392, 220},
}};

// Cards: two columns of three, drawn at 0.88 of their size (520 x 270 with the caption strip,
// y -155 to 115 about the card's node).
constexpr float cardScale = 0.88f;
constexpr float cardsTop = readoutTop - captionHeight - boxHeight - air;  // 372
constexpr float cardWidth = 520 * cardScale;
constexpr float cardHeight = 270 * cardScale;
constexpr float cardsLeft = -936;
constexpr float CardX(int column) {
  return cardsLeft + cardWidth / 2 + static_cast<float>(column) * (cardWidth + air);
}
constexpr float CardY(int row) {
  return cardsTop - 115 * cardScale - static_cast<float>(row) * (cardHeight + air);
}
constexpr float cardsRight = cardsLeft + 2 * cardWidth + air;  // 4
constexpr float cardsBottom = CardY(2) - 155 * cardScale;      // about -390

// The big display and the mini table in one column between the cards and the ball holder.
constexpr float holderLeft = BallHolderLayout::tableLeft;
constexpr float displayX = (cardsRight + holderLeft) / 2;
constexpr float displaySize = 440;
constexpr float displayY = cardsTop - displaySize / 2;
constexpr float miniScale = 0.96f;
constexpr float miniY = displayY - displaySize / 2 - air - 300 * miniScale / 2;

// The panel along the bottom: bet, open cards, card numbers, the extra button, play, speed,
// auto.
constexpr float panelHeight = 100;
constexpr float panelY = cardsBottom - air - panelHeight / 2;
struct ButtonPlace {
  const char* sprite;
  float left;
  float width;
};
// The last 138 units before the ball holder hold MENU and HELP, one over the other.
constexpr std::array<ButtonPlace, 7> buttons = {{
    {"btn_face", -936, 184},
    {"btn_face", -728, 184},
    {"btn_face", -520, 184},
    {"btn_extra", -312, 240},
    {"btn_play", -48, 240},
    {"btn_small", 216, 120},
    {"btn_small", 360, 120},
}};

static_assert(cardsBottom - air > -540 + air + panelHeight, "the panel fits under the cards");
static_assert(miniY - 300 * miniScale / 2 >= panelY + panelHeight / 2 + air,
              "the mini table clears the panel");
static_assert(displayX + displaySize / 2 + air <= holderLeft, "the display clears the holder");

// The game's palette and small makers. Every text of the table is a number or a label, in the
// bold face and outlined; only the simulator's running text is set regular.
using ScreenLook::Box;
using ScreenLook::brass;
using ScreenLook::Label;
using ScreenLook::labelInk;
using ScreenLook::Picture;
using ScreenLook::readoutInk;

// ---------------------------------------------------------------------------------------------
// The parts of the table

Node* BuildReadouts(Node& table, ResourceLoader& sprites, TextMetrics* metrics) {
  Node* holder = table.CreateChild("display");
  for (const ReadoutPlace& place : readouts) {
    const float x = place.left + place.width / 2;
    const float boxY = readoutTop - captionHeight - boxHeight / 2;
    // The value's node carries the box and the text; the caption strip sits on top of it.
    Node* box = Box(*holder, "readout", {x, boxY, 0}, {place.width, boxHeight});
    Picture(*box, sprites, "panel_box");
    // Ten figures and a sign (the credit at its limits) still read whole, smaller.
    box->AddComponent<FontFit>(Label(*box, "", 48, readoutInk, false), metrics, 14);
    Node* caption = Box(*box, "caption", {0, boxHeight / 2 + captionHeight / 2, 0},
                        {place.width, captionHeight});
    Picture(*caption, sprites, "caption_box");
    // The caption's text in a box of its own inside the strip, so that a long one in another
    // language shrinks to stay inside the rim.
    Node* words = Box(*caption, "text", {0, 0, 0}, {place.width - 36, captionHeight});
    // 24 units: on a phone no smaller than 9 CSS pixels.
    words->AddComponent<LabelFit>(Label(*words, place.caption, 24, brass, true), metrics);
  }
  return holder;
}

Node* BuildCards(Node& table, ResourceLoader& sprites) {
  Node* holder = table.CreateChild("cards");
  for (int i = 0; i < 6; ++i) {
    BingoCard* card = BuildBingoCard(*holder, sprites);
    Node* node = card->Owner();
    // Card 0 at the top left, card 1 beside it, and so on down.
    node->position = {CardX(i % 2), CardY(i / 2), 0};
    node->scale = {cardScale, cardScale, 1};
  }
  return holder;
}

struct PanelParts {
  Node* holder = nullptr;
  Node* speed = nullptr;
  Text* autoIndicator = nullptr;
  Text* autoState = nullptr;
};

PanelParts BuildPanel(Node& table, ResourceLoader& sprites, TextMetrics* metrics, GameCtrl& game) {
  PanelParts parts;
  parts.holder = table.CreateChild("buttons");
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const ButtonPlace& place = buttons[i];
    Node* node = Box(*parts.holder, "button", {place.left + place.width / 2, panelY, 0},
                     {place.width, panelHeight});
    Image* face = Picture(*node, sprites, place.sprite);
    auto* button = node->AddComponent<Button>();
    Text* label = nullptr;
    if (i < 5) {
      // The label is the button's child 0; the table writes it. A label too long for its face
      // shrinks to fit inside the rim (the extra button's two lines of BUY EXTRA at 48), one
      // that fits stands at full size; the play button's label is scaled by the table itself.
      Node* text = Box(*node, "label", {0, 0, 0}, {place.width - 16, panelHeight - 8});
      label = Label(*text, "", i < 3 ? 30 : 48, labelInk, false);
      if (i == 3) text->size = {place.width - 28, panelHeight - 16};
      if (i != 4) text->AddComponent<LabelFit>(label, metrics);
    }
    node->AddComponent<PanelButtonLook>(button, face, label);
    switch (i) {
      case 0:
        button->Bind(&game, &GameCtrl::OnClickBet);
        break;
      case 1:
        button->Bind(&game, &GameCtrl::OnClickCards);
        break;
      case 2:
        button->Bind(&game, &GameCtrl::OnClickCardNumber);
        break;
      case 3:
        button->Bind(&game, &GameCtrl::OnClickExtra, true);
        break;
      case 4:
        button->Bind(&game, &GameCtrl::OnClickPlay, true);
        break;
      case 5: {
        button->Bind(&game, &GameCtrl::OnClickSpeed);
        Node* text = Box(*node, "label", {0, 20, 0}, {place.width - 8, 40});
        Label(*text, "SPEED|VELOC.|VELOC.", 24, labelInk, true);
        // The gauge lies on its side: the indicator's upward travel of 151 units (level 0 to
        // 20) runs from left to right at half size.
        Node* gauge = Box(*node, "gauge", {38, -24, 0}, {24, 175});
        gauge->rotation = -90;
        gauge->scale = {0.5f, 0.5f, 1};
        Node* slot = Box(*gauge, "slot", {0, -75.5f, 0}, {16, 175});
        auto* slotImage = slot->AddComponent<Image>();
        slotImage->solid = true;
        slotImage->color = {0.11f, 0.04f, 0.06f, 0.9f};
        parts.speed = Box(*gauge, "speed", {0, 0, 0}, {40, 40});
        Picture(*parts.speed, sprites, "speed_pip");
        break;
      }
      case 6: {
        button->Bind(&game, &GameCtrl::OnClickAuto);
        Node* badge = Box(*node, "indicator", {0, 12, 0}, {104, 44});
        Picture(*badge, sprites, "auto_badge");
        parts.autoIndicator = Label(*badge, "AUTO", 30, labelInk, false);
        // Under the lamp, in words: off, on, or waiting for the player.
        Node* state = Box(*node, "state", {0, -30, 0}, {place.width - 16, 30});
        parts.autoState = Label(*state, "", 24, brass, false);  // 9 CSS px on a phone
        state->AddComponent<LabelFit>(parts.autoState, metrics);
        break;
      }
      default:
        break;
    }
  }
  return parts;
}

Node* Marker(Node& table, ResourceLoader& sprites, const char* name, Vec3 position,
             const char* caption) {
  Node* marker = Box(table, name, position, {48, 48});
  Picture(*marker, sprites, "marker");
  // The caption stays inside the display's rim: no wider than the lamp's corner allows.
  Node* text = Box(*marker, "caption", {0, -38, 0}, {96, 28});
  Label(*text, caption, 24, readoutInk, true);
  return marker;
}

Node* BuildSimulatorPanel(Node& table, ResourceLoader& sprites, bool active) {
  // Child 0 the backing, child 1 the text the payout simulator writes. Over the cards, the
  // display and the mini table, so that a line of statistics fits across it.
  constexpr float top = cardsTop + 6, bottom = cardsBottom - 8;
  Node* panel = Box(table, "simulator", {(cardsLeft + holderLeft - air) / 2, (top + bottom) / 2, 0},
                    {holderLeft - air - cardsLeft, top - bottom});
  Node* backing = Box(*panel, "backing", {0, 0, 0}, panel->size);
  Picture(*backing, sprites, "help_panel");
  Node* text = Box(*panel, "text", {0, 0, 0}, {panel->size.x - 60, panel->size.y - 50});
  Text* t = Label(*text, "", 20, readoutInk, false);
  t->bold = false;
  t->alignment = TextAlign::UpperLeft;
  panel->SetActive(active);
  return panel;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

TableScene::Parts TableScene::Build(App& app, RandomSource& random, PrefsStore& prefs,
                                    Options options) {
  const Backend& platform = app.Services();
  ResourceLoader& sprites = *platform.resources;
  Parts parts;

  Node* table = (options.parent != nullptr ? *options.parent : app.Root()).CreateChild("table");
  table->size = {1920, 1080};
  if (options.parent == nullptr) {
    auto* scaler = table->AddComponent<UiScaler>();
    scaler->matchWidthOrHeight = 0.5f;
  }
  parts.table = table;
  // The controller sits on the table's own node, so it starts before the widgets it wires.
  GameCtrl* game = table->AddComponent<GameCtrl>(platform, app.Sequences(), random, prefs);
  parts.game = game;

  Node* felt = Box(*table, "felt", {0, 0, 0}, {1920, 1080});
  Picture(*felt, sprites, "table_bg");

  // Services without a picture of their own.
  parts.audio = options.audio != nullptr ? options.audio : BuildAudio(*table, *platform.audio);
  // The auto-extra setting belongs to the help screen; a table on its own keeps it hidden, at
  // its start value.
  parts.help = options.help;
  if (parts.help == nullptr) {
    Node* helpNode = table->CreateChild("help");
    parts.help = BuildExtraAutoSetting(*helpNode, sprites, *parts.audio);
    helpNode->SetActive(false);
  }
  parts.admob = options.admob;
  if (parts.admob == nullptr) {
    Node* admobNode = table->CreateChild("admob");
    parts.admob = admobNode->AddComponent<MyAdMob>(platform.ads, *platform.clock, *platform.log);
  }

  game->displayHolder = BuildReadouts(*table, sprites, platform.text);
  game->cardHolder = BuildCards(*table, sprites);

  BigDisplayCtrl* display = BuildBigDisplay(*table, sprites);
  display->Owner()->position = {displayX, displayY, 0};
  MiniCtrl* mini = BuildMiniTable(*table, sprites);
  mini->Owner()->position = {displayX, miniY, 0};
  mini->Owner()->scale = {miniScale, miniScale, 1};

  BallHolderParts holder = BuildBallHolder(*table, sprites);

  const PanelParts panel = BuildPanel(*table, sprites, platform.text, *game);

  Node* heart =
      Box(*table, "heart", {displayX - displaySize / 2 + 40, displayY + displaySize / 2 - 40, 0},
          {64, 64});
  Picture(*heart, sprites, "heart");
  // The markers in the display's top-right corner, the lamp and its caption within the rim.
  constexpr float markerX = displayX + displaySize / 2 - 64;
  Node* extraBlue = Marker(*table, sprites, "extraBlue",
                           {markerX, displayY + displaySize / 2 - 44, 0}, "EXTRA|EXTRA|EXTRA");
  Node* freeExtra = Marker(*table, sprites, "freeExtra",
                           {markerX, displayY + displaySize / 2 - 134, 0}, "FREE|GRÁTIS|GRATIS");

  Node* version =
      Box(*table, "version", {BallHolderLayout::tablePosition.x - 32, 480, 0}, {200, 60});
  Picture(*version, sprites, "version_badge");
  Node* versionText = Box(*version, "text", {0, 0, 0}, {180, 50});
  Label(*versionText, "v0.1", 26, readoutInk, false);

  // Over the middle row of cards, clear of the display that may hold the extra offer while the
  // jackpot counts; it swells a little, slowly, for as long as it is shown.
  Node* banner = Box(*table, "jackpotWin", {(cardsLeft + cardsRight) / 2, CardY(1), 0}, {760, 130});
  Picture(*banner, sprites, "jackpot_banner");
  banner->AddComponent<Pulse>(1.12f, 0.06f, 0.9f);
  Node* bannerText = Box(*banner, "text", {0, 0, 0}, {640, 100});
  Label(*bannerText, "JACKPOT!|JACKPOT!|¡JACKPOT!", 76, {1, 0.85f, 0.2f, 1}, true);
  banner->SetActive(false);

  parts.simulator = BuildSimulatorPanel(*table, sprites, options.simulator);
  parts.bonus1 =
      BonusScene::Build(*table, sprites, platform.text, options.animalSeed, options.keyHints);

  // The controller's scene fields.
  game->audioCtrl = parts.audio;
  game->ballHolder = holder.ballHolder;
  game->buttonsHolder = panel.holder;
  game->jackpotWin = banner;
  game->speed = panel.speed;
  game->bigDisplay = display;
  game->helpCtrl = parts.help;
  game->miniCtrl = mini;
  game->admob = parts.admob;
  game->simulator = parts.simulator;
  game->txtAutoGame = panel.autoIndicator;
  game->txtAutoState = panel.autoState;
  game->freeExtra = freeExtra;
  game->extraBlue = extraBlue;
  game->objHeart = heart;
  game->objVersion = version;
  game->bonus1 = parts.bonus1;
  return parts;
}

void TableScene::BindKeys(KeyMap& keys, const Parts& parts) {
  Node* panel = parts.game->buttonsHolder;
  auto button = [&](std::size_t i) { return panel->Child(i)->GetComponent<Button>(); };
  keys.BindButton(Key::Space, button(4));
  keys.BindButton(Key::Enter, button(3));
  keys.BindButton(Key::B, button(0));
  keys.BindButton(Key::O, button(1));
  keys.BindButton(Key::N, button(2));
  keys.BindButton(Key::S, button(5));
  keys.BindButton(Key::A, button(6));
  BonusScene::BindDoorKeys(keys, *parts.bonus1);
}
