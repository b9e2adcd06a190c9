// The mini prize table: its values at each bet and the highlight ticks, frame by frame.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/Slot.h"
#include "platform/core/App.h"
#include "platform/core/Image.h"
#include "platform/core/Node.h"
#include "platform/core/Text.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/services/MemoryPrefs.h"
#include "platform/services/NullLog.h"
#include "platform/services/PcgRandom.h"
#include "widgets/MiniCtrl.h"
#include "widgets/MiniCtrlBuilder.h"

namespace {

class MiniScene : public ::testing::Test {
 protected:
  MiniScene() {
    mini = BuildMiniTable(app.Root(), backend.resources);
    mini->Init(slot);
    mini->UpdateBet();
  }

  std::string Value(int i) const { return mini->valueList[static_cast<std::size_t>(i)]->text; }
  // 'w' white, 'y' yellow (the first phase), 'o' the second phase.
  std::string Colours() const {
    std::string s;
    for (const Text* value : mini->valueList) {
      const Color c = value->color;
      s += c.b == 1 ? 'w' : c.g == 1 ? 'y' : 'o';
    }
    return s;
  }
  void Frames(float dt, int count = 1) { backend.Step(app, dt, count); }

  HeadlessBackend backend;
  App app{backend.Services()};
  PcgRandom random{3};
  MemoryPrefs prefs;
  NullLog log;
  Slot slot{random, backend.clock, prefs, log};
  MiniCtrl* mini = nullptr;
};

}  // namespace

TEST_F(MiniScene, ShowsWhatEachPrizePaysAtTheBet) {
  struct Case {
    std::uint8_t bet;
    std::array<const char*, 5> values;
  };
  const Case cases[] = {{1, {"1500", "BONUS", "100", "4", "2"}},
                        {3, {"4500", "BONUS", "300", "12", "6"}},
                        {10, {"15000", "BONUS", "1000", "40", "20"}}};
  for (const Case& c : cases) {
    slot.data.bet = c.bet;
    mini->UpdateBet();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Value(i), c.values[static_cast<std::size_t>(i)]);
  }
}

// Frames of 0.25 s: a tick comes when more than 0.4 s have gathered, so every second frame.
// Nothing is lit for a second first, which lets the time gather: the first tick after SetGood
// comes at once. Bit 8 lies past the five prizes and lights nothing.
TEST_F(MiniScene, WonValuesBlinkEveryTickAndStaySteadyOnceTheHandIsOver) {
  Frames(0.25f, 4);
  EXPECT_EQ(Colours(), "wwwww");
  mini->SetGood(0b1'0000'0101);
  const char* blinking[] = {"owoww", "owoww", "ywyww", "ywyww"};  // after each frame
  for (const char* colours : blinking) {
    Frames(0.25f);
    EXPECT_EQ(Colours(), colours);
  }
  // The hand is over where the next tick would show the second phase: every tick shows the
  // first one instead.
  mini->SetStayOn(true);
  for (int tick = 0; tick < 3; ++tick) {
    Frames(0.25f, 2);
    EXPECT_EQ(Colours(), "ywyww") << "tick " << tick;
  }
}

TEST_F(MiniScene, ClearingKeepsThePhaseAndANewBetClearsTheHighlight) {
  mini->SetGood(0b00011);
  Frames(0.25f, 2);  // the first tick: second phase; the next would be the first phase
  EXPECT_EQ(Colours(), "oowww");
  mini->ClearGood();
  EXPECT_EQ(Colours(), "wwwww");
  Frames(0.25f, 3);  // nothing lit: colours stay as the clearing left them
  EXPECT_EQ(Colours(), "wwwww");
  mini->SetGood(0b10000);
  Frames(0.25f);
  EXPECT_EQ(Colours(), "wwwwy") << "the blink carries on where it stopped";

  slot.data.bet = 2;
  mini->UpdateBet();
  EXPECT_EQ(mini->prizeMask, 0u);
  EXPECT_EQ(Colours(), "wwwww");
  EXPECT_EQ(Value(0), "3000");
}

TEST(MiniBuilder, PutsThePanelThePatternsAndTheFiveValuesInOrder) {
  HeadlessBackend backend;
  for (const char* name : {"mini_bg", "mini_p0", "mini_p4"}) backend.resources.Add(name);
  Node root;
  MiniCtrl* mini = BuildMiniTable(root, backend.resources);
  Node* node = mini->Owner();
  ASSERT_EQ(node->ChildCount(), 3u);
  EXPECT_EQ(node->Child(0)->GetComponent<Image>()->sprite.name, "mini_bg");
  Node* patterns = node->Child(1);
  ASSERT_EQ(patterns->ChildCount(), 5u);
  EXPECT_EQ(patterns->Child(0)->GetComponent<Image>()->sprite.name, "mini_p0");
  EXPECT_EQ(patterns->Child(4)->GetComponent<Image>()->sprite.name, "mini_p4");
  ASSERT_EQ(mini->valuesHolder, node->Child(2));
  ASSERT_EQ(mini->valuesHolder->ChildCount(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    Node* value = mini->valuesHolder->Child(i);
    ASSERT_NE(value->GetComponent<Text>(), nullptr);
    // Each value on the row of its pattern, to the right of it.
    EXPECT_EQ(value->position.y, patterns->Child(i)->position.y);
    EXPECT_GT(value->position.x, patterns->Child(i)->position.x);
  }
  EXPECT_GT(patterns->Child(0)->position.y, patterns->Child(4)->position.y) << "top row first";
}
