// The card view on the headless backend: built by its builder, driven frame by frame.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/CellMask.h"
#include "platform/core/App.h"
#include "platform/core/Image.h"
#include "platform/core/Node.h"
#include "platform/core/Text.h"
#include "platform/headless/HeadlessBackend.h"
#include "widgets/BingoCard.h"
#include "widgets/BingoCardBuilder.h"
#include "widgets/ResourcesCtrl.h"

namespace {

constexpr std::array<std::uint8_t, cellCount> numbers = {3,  21, 40, 58, 77, 9,  25, 44,
                                                         61, 80, 15, 33, 50, 70, 90};

CellMask Cells(std::initializer_list<int> cells) {
  CellMask mask = 0;
  for (int c : cells) mask |= CellBit(c);
  return mask;
}

class CardTest : public ::testing::Test {
 protected:
  CardTest() : app(backend.Services()), catalogue(backend.resources, backend.log) {
    auto add = [&](const char* prefix, int first, int count, bool twoDigits) {
      for (int k = first; k < first + count; ++k)
        backend.resources.Add(ResourcesCtrl::ResourceName(prefix, k, twoDigits));
    };
    add("g", 1, 4, true);
    add("good", 1, 2, false);
    add("line_", 0, 19, true);
    add("li_", 0, 19, true);
    backend.resources.Add("card_frame");
    backend.resources.Add("card_face");
    backend.resources.Add("card_caption");
    catalogue.LoadAll();
    card = BuildBingoCard(app.Root(), backend.resources);
    card->Init(catalogue);
    card->ResetCard(numbers, 1, true);
  }

  // A main-ball SetMask (no extra-ball values) and one of the extra-ball phase.
  void Mask(CellMask mark, CellMask prize, CellMask good, std::uint32_t win = 0) {
    card->SetMask(mark, prize, good, 0, 0, win, {});
  }
  void MaskExtra(CellMask mark, CellMask good, const std::array<std::uint32_t, cellCount>& wins) {
    card->SetMask(mark, 0, good, 0, 0, 0, wins);
  }
  void Step(float dt, int frames = 1) { backend.Step(app, dt, frames); }

  std::string Background(int cell) const { return card->cellImage[cell]->sprite.name; }
  std::string Overlay(int cell) const { return card->cellGood[cell]->sprite.name; }
  bool OverlayShown(int cell) const { return card->cellGood[cell]->Owner()->ActiveSelf(); }
  bool ValueShown(int cell) const { return card->cellTxtGood[cell]->Owner()->ActiveSelf(); }
  const std::string& Value(int cell) const { return card->cellTxtGood[cell]->text; }
  float NumberShade(int cell) const { return card->cellTxtNum[cell]->color.r; }

  HeadlessBackend backend;
  App app;
  ResourcesCtrl catalogue;
  BingoCard* card = nullptr;
};

TEST_F(CardTest, InitCopiesTheTemplateIntoFifteenPlacedCellsWithTheirParts) {
  ASSERT_EQ(card->numberHolder->ChildCount(), 15u);
  for (int i = 0; i < cellCount; ++i) {
    ASSERT_NE(card->cellImage[i], nullptr);
    EXPECT_EQ(card->cellImage[i]->Owner(), card->numberHolder->Child(i));
    EXPECT_EQ(card->cellTxtNum[i]->Owner()->Parent(), card->numberHolder->Child(i));
    EXPECT_EQ(card->cellGood[i]->Owner()->Parent(), card->numberHolder->Child(i));
    EXPECT_NE(card->cellTxtGood[i], card->cellTxtNum[i]);
    EXPECT_EQ(card->cellTxtNum[i]->text, std::to_string(numbers[i]));
  }
  const Vec3 first = card->cellImage[0]->Owner()->position;
  const Vec3 last = card->cellImage[14]->Owner()->position;
  const Vec3 middle = card->cellImage[7]->Owner()->position;
  EXPECT_EQ(first.x, -220);
  EXPECT_EQ(first.y, 60);
  EXPECT_EQ(middle.x, -24);
  EXPECT_EQ(middle.y, 0);
  EXPECT_EQ(last.x, 172);
  EXPECT_EQ(last.y, -60);
}

TEST_F(CardTest, InitWithoutACellTemplateLeavesTheCardWithoutCells) {
  Node* holder = app.Root().CreateChild("bare");
  auto* bare = holder->AddComponent<BingoCard>();
  bare->numberHolder = holder->CreateChild("numbers");
  bare->Init(catalogue);
  EXPECT_EQ(bare->numberHolder->ChildCount(), 0u);
  EXPECT_EQ(bare->cellImage[0], nullptr);
  // Still safe to drive.
  bare->ResetCard(numbers, 3, true);
  bare->SetMask(1, 0, 2, 0, 0, 0, {});
  Step(0.2f, 3);
}

TEST_F(CardTest, ResetCardColoursTheFrameByTheBetAndShowsACleanCard) {
  struct ColourCase {
    std::int32_t bet;
    int red, green, blue;
  };
  constexpr ColourCase cases[] = {{1, 255, 102, 52}, {4, 51, 103, 153}, {10, 0, 78, 39}};
  card->SetMask(Cells({0, 1}), Cells({1}), Cells({2}), 0, 0, 50, {});
  card->SetLines(0x3, 0x1);
  for (const ColourCase& c : cases) {
    card->ResetCard(numbers, c.bet, c.bet != 4);
    const Color colour = card->cardImage->color;
    EXPECT_FLOAT_EQ(colour.r, static_cast<float>(c.red) / 255) << "bet " << c.bet;
    EXPECT_FLOAT_EQ(colour.g, static_cast<float>(c.green) / 255) << "bet " << c.bet;
    EXPECT_FLOAT_EQ(colour.b, static_cast<float>(c.blue) / 255) << "bet " << c.bet;
    EXPECT_EQ(colour.a, 1);
    EXPECT_EQ(card->txtBetValue->text, std::to_string(c.bet));
    EXPECT_EQ(card->cardImage->Owner()->ActiveSelf(), c.bet != 4);
  }
  EXPECT_EQ(card->txtPrizeValue->text, "");
  for (int i = 0; i < cellCount; ++i) {
    EXPECT_EQ(Background(i), "g01");
    EXPECT_FALSE(OverlayShown(i));
    EXPECT_EQ(NumberShade(i), 0) << "cell " << i;
    EXPECT_EQ(Value(i), "");
  }
  for (std::size_t i = 0; i < card->linesHolder->ChildCount(); ++i)
    EXPECT_FALSE(card->linesHolder->Child(i)->ActiveSelf());
}

TEST_F(CardTest, APayingCellOutranksAMarkedOneAndAGoodCellKeepsItsPlainBackground) {
  Mask(0, 0, Cells({4}));  // cell 4 was good before it was drawn
  Mask(Cells({0, 1, 4}), Cells({1, 2}), Cells({3}));
  EXPECT_EQ(Background(0), "g02");  // marked
  EXPECT_EQ(Background(1), "g03");  // marked and paying
  EXPECT_EQ(Background(2), "g03");  // paying
  EXPECT_EQ(Background(3), "g01");  // good
  EXPECT_EQ(Background(4), "g02");
  EXPECT_EQ(NumberShade(0), 1);
  EXPECT_EQ(NumberShade(1), 1);
  EXPECT_EQ(NumberShade(3), 0);
  EXPECT_TRUE(OverlayShown(3));
  EXPECT_FALSE(OverlayShown(4));  // drawn: the overlay goes
}

TEST_F(CardTest, OnlyTheFirstSevenGoodCellsBlinkTheOthersKeepTheirLastFrame) {
  Mask(0, 0, Cells({7, 8}));
  Step(0.2f);  // cells 7 and 8 blink into the second frame
  ASSERT_EQ(Overlay(7), "good2");
  Mask(0, 0, Cells({0, 1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(card->goodListCount, 7);
  Step(0.2f);  // back to the first frame, but only for cells 0 to 6
  for (int i = 0; i <= 8; ++i) EXPECT_TRUE(OverlayShown(i)) << "cell " << i;
  for (int i = 0; i <= 6; ++i) EXPECT_EQ(Overlay(i), "good1") << "cell " << i;
  EXPECT_EQ(Overlay(7), "good2");
  EXPECT_EQ(Overlay(8), "good2");
}

// Overlay blink of the main balls, a step when 0.15 s have gathered, the timer then from 0:
//   frame  dt     timer  step  phase  overlay of cells 5, 6
//   1      0.1    0.1    -     0      good1 (as built)
//   2      0.1    0.2    yes   1      good2
//   3      0.1    0.1    -     1      good2   (a timer that kept 0.05 would step here)
//   4      0.1    0.2    yes   0      good1
//   5      0.15   0.15   yes   1      good2   (reaching the period is enough)
TEST_F(CardTest, OverlayBlinkFrameByFrame) {
  struct Frame {
    float dt;
    std::int32_t phase;
    const char* overlay;
  };
  constexpr Frame steps[] = {{0.1f, 0, "good1"},
                             {0.1f, 1, "good2"},
                             {0.1f, 1, "good2"},
                             {0.1f, 0, "good1"},
                             {0.15f, 1, "good2"}};
  card->goodSwitch = 0;
  Mask(Cells({0}), 0, Cells({5, 6}));
  int frame = 0;
  for (const Frame& f : steps) {
    Step(f.dt);
    ++frame;
    EXPECT_EQ(card->goodSwitch, f.phase) << "frame " << frame;
    EXPECT_EQ(Overlay(5), f.overlay) << "frame " << frame;
    EXPECT_EQ(Overlay(6), f.overlay) << "frame " << frame;
    EXPECT_EQ(Background(5), "g01") << "frame " << frame;
  }
}

// Cell blink of the extra-ball phase: the first step on the very next frame, then every 0.35 s.
//   frame  dt     phase  good cells 3 and 9: background, number, value
//   1      0.02   1      g04, white, shown
//   2      0.2    1      unchanged
//   3      0.2    0      g01, black, hidden   (0.4 s gathered)
//   4      0.15   0      unchanged            (0.15 s: an overlay blink would step here)
//   5      0.2    1      g04, white, shown
TEST_F(CardTest, CellBlinkFrameByFrameWithTheExtraBallValues) {
  struct Frame {
    float dt;
    std::int32_t phase;
  };
  constexpr Frame steps[] = {{0.02f, 1}, {0.2f, 1}, {0.2f, 0}, {0.15f, 0}, {0.2f, 1}};
  std::array<std::uint32_t, cellCount> wins{};
  wins[3] = 1500;  // good for the full card
  wins[12] = 40;   // pays, though not among the good cells
  Mask(0, 0, Cells({12}));
  ASSERT_TRUE(OverlayShown(12));
  card->goodSwitch = 1;  // whatever phase the main balls left, the extra phase starts at 0
  MaskExtra(Cells({0, 1, 2}), Cells({3, 9}), wins);
  EXPECT_EQ(Value(3), "1500");
  EXPECT_EQ(Value(9), "BONUS");
  EXPECT_EQ(Value(12), "40");
  EXPECT_FALSE(OverlayShown(12));
  int frame = 0;
  for (const Frame& f : steps) {
    Step(f.dt);
    ++frame;
    const bool lit = f.phase == 1;
    EXPECT_EQ(card->goodSwitch, f.phase) << "frame " << frame;
    for (int cell : {3, 9}) {
      EXPECT_EQ(Background(cell), lit ? "g04" : "g01") << "frame " << frame << " cell " << cell;
      EXPECT_EQ(NumberShade(cell), lit ? 1 : 0) << "frame " << frame << " cell " << cell;
      EXPECT_EQ(ValueShown(cell), lit) << "frame " << frame << " cell " << cell;
    }
    // Not good: it shows its value all along and does not blink.
    EXPECT_EQ(Background(12), "g01") << "frame " << frame;
    EXPECT_TRUE(ValueShown(12)) << "frame " << frame;
    EXPECT_EQ(Background(0), "g02") << "frame " << frame;
  }
}

TEST_F(CardTest, StopAnimationRestsInTheLitPhase) {
  struct StopCase {
    bool cellMode;
    std::int32_t phaseAtStop;
  };
  constexpr StopCase cases[] = {{false, 0}, {false, 1}, {true, 0}, {true, 1}};
  std::array<std::uint32_t, cellCount> wins{};
  wins[4] = 100;
  for (const StopCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << (c.cellMode ? "cell" : "overlay") << " mode, phase " << c.phaseAtStop);
    if (c.cellMode) {
      MaskExtra(0, Cells({4}), wins);
      Step(0.02f);  // phase 1
      if (c.phaseAtStop == 0) Step(0.2f, 2);
    } else {
      Mask(0, 0, Cells({4}));
      card->goodSwitch = c.phaseAtStop;
    }
    ASSERT_EQ(card->goodSwitch, c.phaseAtStop);
    card->StopAnimation();
    Step(0.2f, 2);  // a phase-0 card takes one more step; a phase-1 card none
    EXPECT_EQ(card->goodSwitch, 1);
    const std::string rest = c.cellMode ? Background(4) : Overlay(4);
    Step(0.2f, 10);
    EXPECT_EQ(card->goodSwitch, 1);
    EXPECT_EQ(c.cellMode ? Background(4) : Overlay(4), rest);
    if (c.cellMode) {
      EXPECT_EQ(rest, "g04");
    } else if (c.phaseAtStop == 0) {
      EXPECT_EQ(rest, "good2");
    }
  }
  // The next SetMask starts the blink again.
  Mask(0, 0, Cells({4}));
  Step(0.2f);
  EXPECT_EQ(card->goodSwitch, 0);
}

TEST_F(CardTest, PrizeTextOnlyChangesForAPrizeAndOnlyResetCardEmptiesIt) {
  Mask(Cells({0}), 0, 0, 0);
  EXPECT_EQ(card->txtPrizeValue->text, "");
  Mask(Cells({0}), Cells({0, 1, 2, 3, 4}), 0, 400);
  EXPECT_EQ(card->txtPrizeValue->text, "400");
  Mask(Cells({0}), 0, 0, 0);
  card->SetPrize(0);
  EXPECT_EQ(card->txtPrizeValue->text, "400");
  card->SetPrize(1600);
  EXPECT_EQ(card->txtPrizeValue->text, "1600");
  card->ResetCard(numbers, 2, true);
  EXPECT_EQ(card->txtPrizeValue->text, "");
}

TEST_F(CardTest, AClosedCardIsHiddenButItsCellsFollowSetMask) {
  card->ResetCard(numbers, 6, false);
  EXPECT_FALSE(card->cardImage->Owner()->IsLive());
  Mask(Cells({2}), Cells({2}), Cells({3}));
  EXPECT_EQ(Background(2), "g03");
  EXPECT_TRUE(OverlayShown(3));
  Step(0.2f);
  EXPECT_EQ(backend.renderer.FindImage("g03"), nullptr);  // nothing of it is drawn
}

TEST_F(CardTest, SetLinesShowsLineThenGoodLineOverlaysReusingItsSlots) {
  auto shown = [&] {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < card->linesHolder->ChildCount(); ++i) {
      Node* slot = card->linesHolder->Child(i);
      if (slot->ActiveSelf()) names.push_back(slot->GetComponent<Image>()->sprite.name);
    }
    return names;
  };
  card->SetLines((1u << 0) | (1u << 7) | (1u << 18), (1u << 2) | (1u << 18));
  EXPECT_EQ(shown(), (std::vector<std::string>{"line_00", "line_07", "line_18", "li_02", "li_18"}));
  EXPECT_EQ(card->linesHolder->ChildCount(), 5u);
  card->SetLines(0, 1u << 5);
  EXPECT_EQ(shown(), std::vector<std::string>{"li_05"});
  EXPECT_EQ(card->linesHolder->ChildCount(), 5u);  // the slots stay for the next time
  card->SetLines(0x7ffff, 0);
  EXPECT_EQ(shown().size(), 19u);
  card->ResetCard(numbers, 1, true);
  EXPECT_TRUE(shown().empty());
}

}  // namespace
