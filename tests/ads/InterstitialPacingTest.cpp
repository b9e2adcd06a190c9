// The interstitial pacing on the real table: hands are counted as they are started, the
// interstitial takes the place of the hand after the twenty-ninth, and the fourth extra ball of
// a hand counts it again.
#include <algorithm>
#include <string>
#include <vector>

#include "GameCtrlFixture.h"
#include "ads/MyAdMob.h"

namespace {

using namespace table_test;

constexpr float dt = 0.05f;

int Counted(const Table& t) {
  return t.parts.admob->handsPlayedSinceInterstitial;
}
// How often the SDK was asked for a call since the last look.
int Asked(Table& t, const std::string& call) {
  auto& calls = t.backend.ads.calls;
  const int n = static_cast<int>(std::count(calls.begin(), calls.end(), call));
  calls.clear();
  return n;
}

// Steps until the table waits for a choice of the player, answering on the way what has only
// one answer: a bonus door (the first) and a scratch cover (scratched off).
void ToNextChoice(Table& t) {
  GameCtrl& g = *t.game;
  Bonus1& b = *t.parts.bonus1;
  auto door = [&] { return b.isInBonus && b.buttons->IsLive(); };
  auto covered = [&] { return g.ballDropping && g.scretchBall >= 0; };
  auto waits = [&] {
    return !g.ballDropping && !g.prizePaying && !g.jackpotPaying && !g.soundPlaying;
  };
  for (;;) {
    ASSERT_TRUE(t.StepUntil([&] { return door() || covered() || waits(); }, 120, dt));
    if (!door() && !covered()) return;
    t.Press(door() ? Key::Num1 : Key::Enter);
  }
}

// Plays the hand out: every extra offer is ended with CANCEL.
void FinishHand(Table& t) {
  ToNextChoice(t);
  while (t.slot().data.state == SlotState::EXTRA) {
    t.Press(Key::Space);
    ToNextChoice(t);
  }
}

const char* const interstitialCreate = "interstitial create bingo-cascade-interstitial";

}  // namespace

// 29 hands are dealt; the 30th start, here by auto play, shows the interstitial instead: no
// hand, the count back to 0, auto play off. Its close reloads, and the next press deals.
TEST(InterstitialPacingTest, TheInterstitialTakesThePlaceOfTheThirtiethHand) {
  Table t(1, {.ads = true});
  ASSERT_TRUE(t.parts.admob->HasInterstitial());
  for (int hand = 1; hand <= 29; ++hand) {
    SCOPED_TRACE("hand " + std::to_string(hand));
    t.Press(hand % 2 == 0 ? Key::Space : Key::Enter);  // PLAY and TURBO alike
    ASSERT_EQ(t.slot().data.hands, static_cast<std::uint32_t>(hand));
    ASSERT_EQ(Counted(t), hand);
    FinishHand(t);
  }
  EXPECT_EQ(Asked(t, "interstitial show"), 0);

  t.Press(Key::A);
  ASSERT_TRUE(t.StepUntil([&] { return !t.game->autoGame; }, 10, dt));
  EXPECT_EQ(Asked(t, "interstitial show"), 1);
  EXPECT_EQ(t.slot().data.hands, 29u);
  EXPECT_EQ(Counted(t), 0);
  EXPECT_FALSE(t.game->ballDropping);
  t.Step(100, dt);
  EXPECT_EQ(t.slot().data.hands, 29u);

  ASSERT_TRUE(t.backend.ads.CloseInterstitial());
  t.Step();
  EXPECT_EQ(std::count(t.backend.log.lines.begin(), t.backend.log.lines.end(), "reload"), 1);
  EXPECT_EQ(Asked(t, interstitialCreate), 1);
  EXPECT_TRUE(t.parts.admob->HasInterstitial());
  t.Press(Key::Space);
  EXPECT_EQ(t.slot().data.hands, 30u);
  EXPECT_EQ(Counted(t), 1);
}

// With no interstitial loaded, one is asked for four hands ahead (the count going from 25 to
// 26); when it is due and none came, a load is asked for and the hand is dealt, the count
// stays at 29 and the next press tries again, until one is there to show.
TEST(InterstitialPacingTest, NoInterstitialLoadedTheHandsGoOn) {
  Table t(1, {.ads = true});
  MyAdMob& admob = *t.parts.admob;
  // The loaded one goes and nothing fills from now on.
  t.backend.ads.fill = false;
  ASSERT_TRUE(admob.ShowInterstitial());
  ASSERT_TRUE(t.backend.ads.CloseInterstitial());
  t.Step();
  ASSERT_FALSE(admob.HasInterstitial());
  admob.handsPlayedSinceInterstitial = 24;  // the counting up to here is the test above
  Asked(t, interstitialCreate);

  struct Press {
    int countBefore;
    bool fillNow;
    int loadsAsked;
    bool dealt;
    int countAfter;
  };
  // clang-format off
  const std::vector<Press> presses = {
      {24, false, 0, true,  25},
      {25, false, 1, true,  26},  // four hands ahead
      {26, false, 0, true,  27},
      {27, false, 0, true,  28},
      {28, false, 0, true,  29},
      {29, false, 1, true,  29},  // due, none loaded: asked for, the hand goes on
      {29, false, 1, true,  29},
      {29, true,  1, true,  29},  // asked for again, and this time it fills
      {29, true,  0, false, 0},   // shown in place of the hand
  };
  // clang-format on
  for (std::size_t i = 0; i < presses.size(); ++i) {
    const Press& p = presses[i];
    SCOPED_TRACE("press " + std::to_string(i + 1));
    ASSERT_EQ(Counted(t), p.countBefore);
    t.backend.ads.fill = p.fillNow;
    const std::uint32_t hands = t.slot().data.hands;
    t.Press(Key::Space);
    EXPECT_EQ(Asked(t, interstitialCreate), p.loadsAsked);
    EXPECT_EQ(t.slot().data.hands, hands + (p.dealt ? 1 : 0));
    EXPECT_EQ(Counted(t), p.countAfter);
    FinishHand(t);
  }
}

// The fourth extra ball of a hand (ball 37) counts the hand once more; the others do not.
TEST(InterstitialPacingTest, TheFourthExtraBallCountsTheHandTwice) {
  // A first hand that offers at least five extra balls, with no bonus game on the way.
  const std::uint64_t seed = FindSeed([](Slot& s) {
    for (int k = 0; k < 5; ++k) {
      if (s.data.state != SlotState::EXTRA || s.BuyExtra() != 0 || s.bonus) return false;
    }
    return true;
  });
  ASSERT_NE(seed, 0u);
  Table t(seed, {.ads = true});
  t.Press(Key::Space);
  EXPECT_EQ(Counted(t), 1);
  const int countAfterBuy[] = {1, 1, 1, 2, 2};
  for (int k = 0; k < 5; ++k) {
    ToNextChoice(t);
    ASSERT_EQ(t.slot().data.state, SlotState::EXTRA);
    t.Press(Key::Enter);
    EXPECT_EQ(t.slot().data.ballCount, static_cast<std::uint32_t>(34 + k));
    EXPECT_EQ(Counted(t), countAfterBuy[k]) << "ball " << 34 + k;
  }
  FinishHand(t);
  t.Press(Key::Space);
  EXPECT_EQ(Counted(t), 3);
}
