#include "GalleryScene.h"

#include <cstdint>
#include <string>

#include "engine/CellMask.h"
#include "engine/SlotConf.h"
#include "platform/core/Image.h"
#include "platform/core/Node.h"
#include "platform/core/Text.h"
#include "platform/core/UiScaler.h"
#include "ui/ScreenLook.h"
#include "widgets/BigDisplayBuilder.h"
#include "widgets/BigDisplayCtrl.h"
#include "widgets/BingoBall.h"
#include "widgets/BingoBallBuilder.h"
#include "widgets/BingoCard.h"
#include "widgets/BingoCardBuilder.h"
#include "widgets/MiniCtrl.h"
#include "widgets/MiniCtrlBuilder.h"

namespace {

constexpr Color labelInk = ScreenLook::readoutInk;
constexpr int labelSize = 26;

// A caption over a widget, centred on x with its baseline region around y.
void Label(Node& canvas, const std::string& caption, float x, float y) {
  Node* node = canvas.CreateChild("label");
  node->position = {x, y, 0};
  node->size = {520, 34};
  auto* text = node->AddComponent<Text>();
  text->text = caption;
  text->fontSize = labelSize;
  text->color = labelInk;
}

CellMask Cells(std::initializer_list<int> cells) {
  CellMask mask = 0;
  for (int c : cells) mask |= CellBit(c);
  return mask;
}

// Cards: three rows of six, 545 apart; a card covers 520 x 270 with its caption strip.
constexpr float cardPitchX = 545;
constexpr float cardFirstX = -cardPitchX * 2.5f - 140;  // the balls stand to the right
constexpr std::array<float, 3> cardRowY = {890, 560, 230};
constexpr float cardLabelAbove = 140;

}  // namespace

GalleryScene::GalleryScene(const Backend& services)
    : sprites(*services.resources), catalogue(*services.resources, *services.log) {}

void GalleryScene::Build(Node& root, PixelSize screen) {
  catalogue.LoadAll();
  slots[0] = std::make_unique<Slot>(random, clock, prefs, quiet);
  slots[0]->tryInit();  // deals the six cards the gallery shows

  Node* canvas = root.CreateChild("gallery");
  auto* scaler = canvas->AddComponent<UiScaler>();
  scaler->referenceResolution = {canvasWidth, canvasHeight};
  // Fit the whole canvas: match the side that is shorter for the canvas's proportions.
  const bool wide = static_cast<float>(screen.width) * canvasHeight >
                    static_cast<float>(screen.height) * canvasWidth;
  scaler->matchWidthOrHeight = wide ? 1.0f : 0.0f;

  Node* felt = canvas->CreateChild("felt");
  felt->size = {canvasWidth, canvasHeight};
  auto* base = felt->AddComponent<Image>();
  base->solid = true;
  base->color = {0x3a / 255.0f, 0x0d / 255.0f, 0x1a / 255.0f, 1};
  Node* table = canvas->CreateChild("table");
  table->size = {canvasWidth, canvasHeight};
  table->AddComponent<Image>()->sprite = sprites.LoadSprite("table_bg");

  BuildCards(*canvas);
  BuildBalls(*canvas);
  BuildDisplays(*canvas);
  BuildMiniTables(*canvas);
  BuildAnimals(*canvas);
  BuildCellPictures(*canvas);
}

// ---------------------------------------------------------------------------------------------
// Cards

void GalleryScene::BuildCards(Node& canvas) {
  const SlotData& dealt = slots[0]->data;
  int placed = 0;
  auto card = [&](const std::string& caption, std::int32_t bet) {
    const float x = cardFirstX + cardPitchX * static_cast<float>(placed % 6);
    const float y = cardRowY[static_cast<std::size_t>(placed / 6)];
    BingoCard* view = BuildBingoCard(canvas, sprites);
    view->Owner()->position = {x, y, 0};
    view->Init(catalogue);
    view->ResetCard(dealt.card[static_cast<std::size_t>(placed % 6)].numbers, bet, true);
    Label(canvas, caption, x, y + cardLabelAbove);
    ++placed;
    return view;
  };

  for (std::int32_t bet = 1; bet <= SlotConf::BetMax; ++bet)
    card("bet " + std::to_string(bet), bet);

  card("marked", 5)->SetMask(Cells({0, 3, 6, 8, 11, 14}), 0, 0, 0, 0, 0, {});
  // The top row paid as a line; the rest of the marks on their own.
  card("paying: top row", 5)->SetMask(Cells({0, 1, 2, 3, 4, 7, 10, 13}), 0x1f, 0, 0, 0, 20, {});

  // Main balls: the overlays of the good cells in their two frames.
  const CellMask nearMarks = Cells({0, 1, 2, 4, 5, 6, 8, 9, 11, 14});
  const CellMask nearGood = Cells({3, 7});
  BingoCard* first = card("good cells, overlay frame 1", 5);
  first->SetMask(nearMarks, 0, nearGood, 0, 0, 0, {});
  first->Update(0.2f);
  first->Update(0.2f);
  BingoCard* second = card("good cells, overlay frame 2", 5);
  second->SetMask(nearMarks, 0, nearGood, 0, 0, 0, {});
  second->Update(0.2f);

  // Extra-ball phase: cell 4 would pay 520, cell 9 would complete the border (its bonus game),
  // cell 12, not good, would pay 20 through a line.
  std::array<std::uint32_t, cellCount> wins{};
  wins[4] = 520;
  wins[12] = 20;
  const CellMask extraMarks = fullCardMask & ~Cells({4, 9, 12});
  const CellMask extraGood = Cells({4, 9});
  BingoCard* dark = card("extra balls, cells unlit", 5);
  dark->SetMask(extraMarks, 0, extraGood, 0, 0, 0, wins);
  dark->Update(0);     // lit at once,
  dark->Update(0.4f);  // then back
  BingoCard* lit = card("extra balls, cells lit", 5);
  lit->SetMask(extraMarks, 0, extraGood, 0, 0, 0, wins);
  lit->Update(0);

  constexpr std::uint32_t allLines = (1u << 19) - 1;
  card("the 19 line overlays", 3)->SetLines(allLines, 0);
  card("the 19 good-line overlays", 3)->SetLines(0, allLines);
}

// ---------------------------------------------------------------------------------------------
// Balls: the first and last number of every band of ten, resting on the three main tracks, and
// three extra balls on the fourth.

void GalleryScene::BuildBalls(Node& canvas) {
  BallHolderParts parts = BuildBallHolder(canvas, sprites);
  // Between the top of the canvas and the displays' captions, with its own caption above it.
  constexpr float scale = 0.9f;
  constexpr Vec2 at{1680, 600};
  parts.holder->position = {at.x, at.y, 0};
  parts.holder->scale = {scale, scale, 1};
  const Vec2 backing = BallHolderLayout::backingCentre;
  Label(canvas, "balls by band", at.x + backing.x * scale,
        at.y + (backing.y + BallHolderLayout::backingSize.y / 2) * scale + 24);
  for (int j = 0; j < BallHolderLayout::trackCount; ++j)
    BuildTableTrack(tracks[static_cast<std::size_t>(j)], j);

  struct Rest {
    std::int32_t position;  // in the hand's ball order: decides the track and the stop
    std::int32_t number;
  };
  std::vector<Rest> rests;
  for (std::int32_t band = 0; band < 9; ++band) {
    rests.push_back({2 * band, 10 * band + 1});
    rests.push_back({2 * band + 1, 10 * band + 10});
  }
  for (std::int32_t k = 0; k < 3; ++k) rests.push_back({SlotConf::MainBalls + k, 45 + 22 * k});

  Node* source = parts.templateBall->Owner();
  for (std::size_t i = 0; i < rests.size(); ++i) {
    BingoBall* ball =
        i == 0 ? parts.templateBall : source->Clone(parts.ballHolder)->GetComponent<BingoBall>();
    const Rest& rest = rests[i];
    ball->Paint(catalogue, rest.number);
    auto& track = tracks[static_cast<std::size_t>(BallHolderLayout::TrackOf(rest.position))];
    ball->Init(&track, BallHolderLayout::StopDistance(rest.position), 100000, 0, 0);
    ball->Update(1);  // all the way down at once
  }
}

// ---------------------------------------------------------------------------------------------
// The big display: its three states, the free and the paid badge, the payout message, and the
// big ball under each of the seven scratch frames.

void GalleryScene::BuildDisplays(Node& canvas) {
  constexpr float scale = 0.68f;
  constexpr float pitch = 310;
  constexpr float y = -155;
  int placed = 0;
  auto display = [&](const std::string& caption) {
    const float x = -pitch * 5.5f + pitch * static_cast<float>(placed++);
    BigDisplayCtrl* view = BuildBigDisplay(canvas, sprites);
    view->Owner()->position = {x, y, 0};
    view->Owner()->scale = {scale, scale, 1};
    view->Init(catalogue);
    Label(canvas, caption, x, y + 440 * scale / 2 + 24);
    return view;
  };

  BigDisplayCtrl* idle = display("animal, press play");
  idle->SetBolin();
  idle->Update(0);  // the first tick shows the animal
  idle->Update(1);  // the second lights the message
  BigDisplayCtrl* ball = display("big ball, dropping");
  ball->SetDroping();
  ball->SetBigBall(28, -1);
  BigDisplayCtrl* paying = display("big ball, paying");
  paying->SetBigBall(7, -1);
  paying->SetPay(1500);
  BigDisplayCtrl* paid = display("extra ball, paid");
  paid->SetExtraPrice(1170);  // four digits, as a high bet on several good cards asks
  paid->Update(1);
  paid->Update(1);  // two ticks: the price in green
  BigDisplayCtrl* free = display("extra ball, free");
  free->SetExtraPrice(0);
  free->Update(1);  // one tick: the price in white
  const std::int32_t coveredNumbers[] = {64, 9, 46, 73, 18, 55, 90};
  for (std::int32_t frame = 0; frame < 7; ++frame) {
    BigDisplayCtrl* covered = display("scratch frame " + std::to_string(frame + 1));
    covered->SetDroping();
    covered->SetBigBall(coveredNumbers[frame], frame);
  }
}

// ---------------------------------------------------------------------------------------------
// The mini table at bet 1, blinking, and at bet 10, steady once the hand is over.

void GalleryScene::BuildMiniTables(Node& canvas) {
  struct MiniCase {
    std::uint8_t bet;
    std::uint32_t won;  // prize ids
    bool stay;
    const char* caption;
  };
  constexpr MiniCase cases[] = {{1, 0b01001, false, "mini table, bet 1, full card and line lit"},
                                {10, 0b10100, true, "mini table, bet 10, steady"}};
  float x = -1650;
  for (const MiniCase& c : cases) {
    slots[0]->data.bet = c.bet;
    MiniCtrl* mini = BuildMiniTable(canvas, sprites);
    mini->Owner()->position = {x, -520, 0};
    mini->Init(*slots[0]);
    mini->UpdateBet();
    mini->SetGood(c.won);
    mini->SetStayOn(c.stay);
    mini->miniOn = true;
    mini->Update(0.5f);
    Label(canvas, c.caption, x, -345);
    x += 470;
  }
  slots[0]->data.bet = 1;
}

// ---------------------------------------------------------------------------------------------
// The five animals: main frames above, alternate frames below.

void GalleryScene::BuildAnimals(Node& canvas) {
  constexpr float size = 220;
  constexpr float pitch = 240;
  for (std::size_t k = 0; k < catalogue.bolin.size(); ++k) {
    const float x = -760 + pitch * static_cast<float>(k / 2);
    const float y = k % 2 == 0 ? -490 : -800;
    Node* node = canvas.CreateChild("animal");
    node->position = {x, y, 0};
    node->size = {size, size};
    node->AddComponent<Image>()->sprite = catalogue.bolin[k];
    Label(canvas, catalogue.bolin[k].name.empty() ? "(missing)" : catalogue.bolin[k].name, x,
          y + size / 2 + 20);
  }
}

// ---------------------------------------------------------------------------------------------
// The cell pictures at twice their size on the card, and a card in the middle of a hand.

void GalleryScene::BuildCellPictures(Node& canvas) {
  struct Tile {
    const Sprite& sprite;
    const char* caption;
  };
  const Tile tiles[] = {
      {catalogue.cardCell[0], "g01 plain"},    {catalogue.cardCell[1], "g02 marked"},
      {catalogue.cardCell[2], "g03 paying"},   {catalogue.cardCell[3], "g04 good, lit"},
      {catalogue.cardCell[0], "good1 on g01"}, {catalogue.cardCell[0], "good2 on g01"}};
  for (std::size_t i = 0; i < std::size(tiles); ++i) {
    const float x = 520 + 240 * static_cast<float>(i % 3);
    const float y = i < 3 ? -500 : -720;
    Node* node = canvas.CreateChild("cell");
    node->position = {x, y, 0};
    node->size = {188, 112};
    node->AddComponent<Image>()->sprite = tiles[i].sprite;
    if (i >= 4) {
      Node* overlay = node->CreateChild("good");
      overlay->size = node->size;
      overlay->AddComponent<Image>()->sprite = catalogue.cellGood[i - 4];
    }
    Label(canvas, tiles[i].caption, x, y + 56 + 20);
  }

  // A hand in play: marks, a paying row, good cells, and the overlays of its lines.
  const float x = 1520;
  const float y = -560;
  BingoCard* view = BuildBingoCard(canvas, sprites);
  view->Owner()->position = {x, y, 0};
  view->Init(catalogue);
  view->ResetCard(slots[0]->data.card[0].numbers, 2, true);
  view->SetMask(Cells({0, 1, 2, 3, 4, 6, 8, 10, 12, 13}), 0x1f, Cells({11, 14}), 0, 0, 8, {});
  view->Update(0.2f);
  view->SetLines(1u, 1u << 2);
  Label(canvas, "in play, with line overlays 0 and good line 2", x, y + cardLabelAbove);

  BingoCard* both = BuildBingoCard(canvas, sprites);
  both->Owner()->position = {x, y - 330, 0};
  both->Init(catalogue);
  both->ResetCard(slots[0]->data.card[1].numbers, 8, true);
  both->SetLines((1u << 19) - 1, (1u << 19) - 1);
  Label(canvas, "all 19 line and 19 good-line overlays", x, y - 330 + cardLabelAbove);
}
