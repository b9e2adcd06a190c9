// The big display on the headless backend: built by its builder, driven frame by frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/core/App.h"
#include "platform/core/Image.h"
#include "platform/core/Node.h"
#include "platform/core/Outline.h"
#include "platform/core/Text.h"
#include "platform/headless/HeadlessBackend.h"
#include "texts/LanguageSourceScope.h"
#include "widgets/BigDisplayBuilder.h"
#include "widgets/BigDisplayCtrl.h"
#include "widgets/ResourcesCtrl.h"

namespace {

bool SameColour(Color a, Color b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

constexpr Color yellow{1, 1, 0, 1};
constexpr Color orange{1, 0.7f, 0, 1};

class DisplayTest : public ::testing::Test {
 protected:
  DisplayTest()
      : app(backend.Services()),
        catalogue(backend.resources, backend.log),
        language(backend.language) {
    auto add = [&](const char* prefix, int count, bool twoDigits) {
      for (int k = 1; k <= count; ++k)
        backend.resources.Add(ResourcesCtrl::ResourceName(prefix, k, twoDigits));
    };
    add("big", 9, true);
    add("ball", 9, true);
    add("anim_", 10, true);
    add("bola_esp", 7, true);
    add("bola_extra", 2, false);
    catalogue.LoadAll();
    display = BuildBigDisplay(app.Root(), backend.resources);
    display->Init(catalogue);
  }

  void Step(float dt, int frames = 1) { backend.Step(app, dt, frames); }
  static bool Shown(const Component* widget) { return widget->Owner()->ActiveSelf(); }
  // Which of the four messages are shown, as "D P E $" with a dash for a hidden one.
  std::string Messages() const {
    std::string s;
    s += display->msgDroping->ActiveSelf() ? 'D' : '-';
    s += Shown(display->msgPlay) ? 'P' : '-';
    s += Shown(display->msgExtra) ? 'E' : '-';
    s += display->msgPay->ActiveSelf() ? '$' : '-';
    return s;
  }

  HeadlessBackend backend;
  App app;
  ResourcesCtrl catalogue;
  LanguageSourceScope language;
  BigDisplayCtrl* display = nullptr;
};

TEST_F(DisplayTest, InitFindsTheEightChildrenInOrderAndHidesThem) {
  Node* node = display->Owner();
  ASSERT_EQ(node->ChildCount(), 8u);
  EXPECT_EQ(display->bolin->Owner(), node->Child(0));
  EXPECT_EQ(display->bigBall->Owner(), node->Child(1));
  EXPECT_EQ(display->bigBalNum->Owner(), node->Child(1)->Child(0));
  EXPECT_EQ(display->extra->Owner(), node->Child(2));
  EXPECT_EQ(display->extraValue->Owner(), node->Child(2)->Child(0));
  EXPECT_EQ(display->scratch->Owner(), node->Child(3));
  EXPECT_EQ(display->msgDroping, node->Child(4));
  EXPECT_EQ(display->msgPlay->Owner(), node->Child(5));
  EXPECT_EQ(display->msgPlayOutline->Owner(), node->Child(5));
  EXPECT_EQ(display->msgExtra->Owner(), node->Child(6));
  EXPECT_EQ(display->msgPay, node->Child(7));
  EXPECT_EQ(display->msgPayValue->Owner(), node->Child(7)->Child(1));
  for (std::size_t i = 0; i < 8; ++i) EXPECT_FALSE(node->Child(i)->ActiveSelf()) << "child " << i;
  EXPECT_EQ(display->state, 0);
  // A display the table has not initialised does nothing.
  auto* idle = BuildBigDisplay(app.Root(), backend.resources);
  Step(0.3f, 5);
  EXPECT_EQ(idle->ctrlPos, 0);
  EXPECT_EQ(idle->bolin, nullptr);
}

TEST_F(DisplayTest, TheBigBallTakesItsBandOfNineAndAWhiteNumberOnTheDeepBodies) {
  struct BandCase {
    std::int32_t num;
    const char* body;
    bool white;
  };
  // clang-format off
  constexpr BandCase cases[] = {
      {1, "big01", false},  {9, "big01", false},  {10, "big02", false}, {27, "big03", false},
      {28, "big04", true},  {36, "big04", true},  {37, "big05", false}, {46, "big06", true},
      {54, "big06", true},  {55, "big07", false}, {64, "big08", true},  {72, "big08", true},
      {73, "big09", false}, {90, "big09", false},
  };
  // clang-format on
  display->SetDroping();
  for (const BandCase& c : cases) {
    display->SetBigBall(c.num, -1);
    EXPECT_EQ(display->bigBall->sprite.name, c.body) << c.num;
    EXPECT_EQ(display->bigBalNum->text, std::to_string(c.num));
    const Color expected = c.white ? Color{1, 1, 1, 1} : Color{0, 0, 0, 1};
    EXPECT_TRUE(SameColour(display->bigBalNum->color, expected)) << c.num;
  }
  EXPECT_EQ(display->state, 1);
  EXPECT_TRUE(Shown(display->bigBall));
  EXPECT_FALSE(Shown(display->bolin));
  EXPECT_FALSE(Shown(display->extra));
  EXPECT_EQ(Messages(), "D---");  // the message line is not the ball's business
}

TEST_F(DisplayTest, TheScratchCoverShowsOnlyForAFrameOfTheCatalogue) {
  struct CoverCase {
    std::int32_t pos;
    const char* frame;  // null: no cover
  };
  constexpr CoverCase cases[] = {
      {0, "bola_esp01"}, {6, "bola_esp07"}, {7, nullptr}, {-1, nullptr}, {3, "bola_esp04"}};
  for (const CoverCase& c : cases) {
    display->SetBigBall(45, c.pos);
    EXPECT_EQ(Shown(display->scratch), c.frame != nullptr) << c.pos;
    if (c.frame) {
      EXPECT_EQ(display->scratch->sprite.name, c.frame) << c.pos;
    }
    EXPECT_TRUE(Shown(display->bigBall));
  }
  // Going back to the animal takes the cover away too.
  display->SetBolin();
  EXPECT_FALSE(Shown(display->scratch));
  EXPECT_FALSE(Shown(display->bigBall));
}

TEST_F(DisplayTest, TheAnimalsTakeTurnsFromTheSecondOn) {
  // Animals 1, 2, 3, 0, 1, one tick each; the tick count runs on, so the fifth tick shows
  // animal 1's other frame.
  const char* expectedFrames[] = {"anim_03", "anim_05", "anim_07", "anim_01", "anim_04"};
  for (const char* expected : expectedFrames) {
    display->SetBolin();
    Step(0.016f);  // the very next frame ticks
    EXPECT_EQ(display->bolin->sprite.name, expected);
    EXPECT_TRUE(Shown(display->bolin));
    EXPECT_EQ(Messages(), "-P--");
  }
}

// Between hands, one tick when the timer is above 0.6 s (exactly 0.6 s is not enough):
//   frames  dt    ctrlPos after  animal 1's frame  press play
//   1       0.02  1 (ticks)      main (anim_03)    orange, no glow
//   2       0.3   1
//   1       0.01  2 (ticks)      main              yellow, glow     (0.6 s was not enough)
//   2       0.31  3              main              orange, no glow
//   2x2     0.31  4, 5           main, then the alternate (anim_04) on every sixth tick
//   2       0.31  6              main again
TEST_F(DisplayTest, IdleAnimationTicksAboveSixTenthsOfASecond) {
  struct Frames {
    float dt;
    int frames;
    std::int32_t ctrlPos;
    const char* animal;
  };
  constexpr Frames frameRows[] = {{0.02f, 1, 1, "anim_03"}, {0.3f, 2, 1, "anim_03"},
                                  {0.01f, 1, 2, "anim_03"}, {0.31f, 2, 3, "anim_03"},
                                  {0.31f, 2, 4, "anim_03"}, {0.31f, 2, 5, "anim_04"},
                                  {0.31f, 2, 6, "anim_03"}};
  display->SetBolin();
  int row = 0;
  for (const Frames& f : frameRows) {
    Step(f.dt, f.frames);
    ++row;
    EXPECT_EQ(display->ctrlPos, f.ctrlPos) << "row " << row;
    EXPECT_EQ(display->bolin->sprite.name, f.animal) << "row " << row;
    const bool even = f.ctrlPos % 2 == 0;
    EXPECT_TRUE(SameColour(display->msgPlay->color, even ? yellow : orange)) << "row " << row;
    EXPECT_FLOAT_EQ(display->msgPlayOutline->effectColor.a, even ? 67.0f / 255 : 0)
        << "row " << row;
    EXPECT_FLOAT_EQ(display->msgPlayOutline->effectColor.b, 155.0f / 255) << "row " << row;
  }
}

TEST_F(DisplayTest, TheDroppingMessageLeavesTheAnimalAnimatingAndTheBallStopsIt) {
  display->SetBolin();
  Step(0.02f);
  display->SetDroping();
  EXPECT_EQ(Messages(), "D---");
  Step(0.31f, 4);
  EXPECT_EQ(display->ctrlPos, 3);
  EXPECT_TRUE(Shown(display->bolin));
  display->SetBigBall(12, -1);
  Step(0.31f, 6);
  EXPECT_EQ(display->ctrlPos, 3);
}

TEST_F(DisplayTest, ExtraPriceShowsTheBadgeTheOfferAndBlinksThePrice) {
  display->SetBigBall(5, 2);
  display->SetExtraPrice(40);
  EXPECT_EQ(display->state, 2);
  EXPECT_EQ(display->extra->sprite.name, "bola_extra2");
  EXPECT_EQ(display->extraValue->text, "40");
  EXPECT_EQ(display->msgExtra->text, "EXTRA BALL 40 CREDITS");
  EXPECT_TRUE(Shown(display->extra));
  EXPECT_FALSE(Shown(display->bigBall));
  EXPECT_FALSE(Shown(display->scratch));
  EXPECT_EQ(Messages(), "--E-");

  // The price: green when ctrlPos is 0, white when 1, a tick above 0.6 s.
  const std::int32_t start = display->ctrlPos;
  Step(0.3f, 2);
  EXPECT_EQ(display->ctrlPos, start);
  Step(0.01f);
  const std::int32_t first = (start + 1) % 2;
  EXPECT_EQ(display->ctrlPos, first);
  const float shade = static_cast<float>(first);
  EXPECT_TRUE(SameColour(display->extraValue->color, {shade, 1, shade, 1}));
  Step(0.31f, 2);
  EXPECT_EQ(display->ctrlPos, 1 - first);
  EXPECT_TRUE(SameColour(display->extraValue->color, {1 - shade, 1, 1 - shade, 1}));

  display->SetExtraPrice(0);
  EXPECT_EQ(display->extra->sprite.name, "bola_extra1");
  EXPECT_EQ(display->msgExtra->text, "EXTRA BALL 0 CREDITS");
  backend.language.Set("pt");
  display->SetExtraPrice(120);
  EXPECT_EQ(display->msgExtra->text, "BOLA EXTRA 120 CRÉDITOS");
  backend.language.Set("es");
  display->SetExtraPrice(120);
  EXPECT_EQ(display->msgExtra->text, "BOLA EXTRA 120 CREDITOS");
}

// The price keeps to the badge's plate (144 units across): full size up to three figures, smaller
// beyond, and full size again for the next short price.
TEST_F(DisplayTest, ThePriceKeepsToTheBadgesPlate) {
  struct Row {
    std::int32_t price;
    bool fullSize;
  };
  constexpr Row rows[] = {{0, true}, {999, true}, {1170, false}, {42600, false}, {60, true}};
  for (const Row& row : rows) {
    display->SetExtraPrice(row.price);
    const Text& price = *display->extraValue;
    const Vec2 size =
        backend.text.Measure(price.text, static_cast<float>(price.fontSize), price.bold);
    EXPECT_LE(size.x, 130) << row.price;
    EXPECT_EQ(price.fontSize == BigDisplayCtrl::priceFontSize, row.fullSize) << row.price;
  }
}

TEST_F(DisplayTest, PayWritesTheAmountAndTheMessagesHideEachOther) {
  display->SetExtraPrice(10);
  display->SetPay(1500);
  EXPECT_EQ(display->msgPayValue->text, "1500");
  EXPECT_EQ(Messages(), "---$");
  EXPECT_TRUE(Shown(display->extra));  // the picture area stays
  EXPECT_EQ(display->state, 2);
  display->SetPressPlay();
  EXPECT_EQ(Messages(), "-P--");
  display->SetDroping();
  EXPECT_EQ(Messages(), "D---");
}

}  // namespace
