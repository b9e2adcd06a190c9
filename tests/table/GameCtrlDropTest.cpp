// The ball drop: spacing and near-win slow-downs, pause and drop, fanfares, the extra balls.
#include <array>
#include <bit>
#include <map>
#include <vector>

#include "GameCtrlFixture.h"

namespace {

using namespace table_test;

// The cards after the first n balls, evaluated as the drop shows them.
SlotResult After(Slot& s, int n) {
  SlotResult r;
  s.MarkBallsInto(n, r);
  s.CheckPrizes(r, false, false);
  return r;
}
std::uint32_t GoodIds(const SlotResult& r) {
  std::uint32_t g = 0;
  for (const BingoCardResult& c : r.cards) g |= c.maskGoodId;
  return g;
}
std::array<float, 4> Rgba(Color c) {
  return {c.r, c.g, c.b, c.a};
}
constexpr std::uint32_t fanfarePatterns = 0b11111;  // pattern indexes 0 to 4 have a clip

// Plays the table and notes when each ball starts (its number in the ball-count readout).
std::map<int, double> BallStarts(Table& t, int untilBall) {
  std::map<int, double> starts;
  int shown = t.BallCountReadout();
  starts[shown] = t.app->Time();
  t.StepUntil([&] {
    const int now = t.BallCountReadout();
    if (now != shown) starts[now] = t.app->Time();
    shown = now;
    return now >= untilBall;
  });
  return starts;
}

TEST(BallDrop, SpacingAndSpeedBySpeedLevelTurboAndNearWin) {
  // The balls start one wait apart and roll at the level's speed (turbo: 0.03 s and 10000,
  // whatever the level); the first near-win adds its wait after its own ball and slows the
  // balls after it.
  struct Case {
    const char* what;
    int level;
    bool turbo;
    std::uint32_t goodIds;  // the first near-win has these and no other of bits 0 to 2
    float wait, speed, extraWait, speedFactor;
  } const cases[] = {
      {"level 10, a bingo or border one short", 10, false, 0b011, 0.2f, 1700, 0.6f, 0.5f},
      {"level 10, two rows one short", 10, false, 0b100, 0.2f, 1700, 0.26f, 0.7f},
      {"level 0, a bingo or border: the wait is capped", 0, false, 0b011, 1.3f, 440, 2.2f, 0.5f},
      {"level 0, two rows one short", 0, false, 0b100, 1.3f, 440, 1.69f, 0.7f},
      {"turbo, a bingo or border one short", 0, true, 0b011, 0.03f, 10000, 0.3f, 0.5f},
      {"turbo, two rows one short", 10, true, 0b100, 0.03f, 10000, 0.1f, 0.7f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int k = -1;  // position of the first near-win
    const std::uint64_t seed = FindSeed([&](Slot& s) {
      for (int i = 0; i < 28; ++i) {
        const std::uint32_t g = GoodIds(After(s, i + 1)) & 0b111u;
        if (g == 0) continue;
        // No fanfare around it, so that only the slow-down spaces the balls.
        if (i < 3 || (g & ~c.goodIds) != 0 || (g & c.goodIds) == 0 ||
            (After(s, i + 2).maskMaskId & fanfarePatterns) != 0)
          return false;
        k = i;
        return true;
      }
      return false;
    });
    Table t(seed);
    GameCtrlProbe::SetSpeed(*t.game, c.level);
    t.Press(c.turbo ? Key::Enter : Key::Space);
    const double played = t.app->Time();
    const auto starts = BallStarts(t, k + 2);
    EXPECT_DOUBLE_EQ(starts.at(1), played) << "the first ball rolls at once";
    for (int ball = 1; ball <= k + 1; ++ball) {
      const double spacing = starts.at(ball + 1) - starts.at(ball);
      const double wanted = ball == k + 1 ? c.wait + c.extraWait : c.wait;
      EXPECT_GE(spacing, wanted - 1e-4) << "after ball " << ball;
      EXPECT_LT(spacing, wanted + frameTime + 1e-4) << "after ball " << ball;
    }
    EXPECT_FLOAT_EQ(t.game->ball[k]->moveSpeed, c.speed);
    EXPECT_FLOAT_EQ(t.game->ball[k + 1]->moveSpeed, c.speed * c.speedFactor);
  }
}

TEST(BallDrop, ASpeedChangeAfterTheThirtyFirstBallWaitsForTheNextHand) {
  // The same hand twice, once with SPEED pressed while ball 31 is out: balls 32 and 33 start and
  // roll as they would have without it.
  const auto lastBalls = [](bool press) {
    Table t(5);
    t.Press(Key::Space);
    std::map<int, double> starts = BallStarts(t, 31);
    if (press) {
      t.Press(Key::S);
    } else {
      t.Step();
    }
    const double from = t.app->Time();
    for (auto& [ball, at] : BallStarts(t, 33)) starts[ball] = at - from;
    return std::vector<double>{starts.at(32), starts.at(33), t.game->ball[31]->moveSpeed,
                               t.game->ball[32]->moveSpeed};
  };
  EXPECT_EQ(lastBalls(true), lastBalls(false));
}

TEST(BallDrop, PauseHoldsTheSecondBallAndDropReleasesOneAtATime) {
  Table t(3);
  t.Press(Key::Space);  // PLAY: the first ball rolls at once
  t.Press(Key::Space);  // PAUSE
  EXPECT_EQ(t.Label(btPlay), "DROP");
  t.Step(200);
  EXPECT_EQ(t.BallCountReadout(), 1) << "the second ball is held";
  for (int release = 1; release <= 3; ++release) {
    t.Press(Key::Space);  // DROP, a second after the last press
    t.Step(100);
    EXPECT_EQ(t.BallCountReadout(), 1 + release);
    EXPECT_TRUE(t.game->pauseDrop);
  }
  // Two presses within half a second: one more ball, and the drop goes on by itself.
  t.Press(Key::Space);
  t.Step(10);
  t.Press(Key::Space);
  EXPECT_FALSE(t.game->pauseDrop);
  EXPECT_EQ(t.Label(btPlay), "PAUSE");
  EXPECT_TRUE(t.StepUntil([&] { return t.BallCountReadout() == 33; }, 30));
  // PAUSE, PAUSE in quick succession while running: paused, then at once resumed.
  Table u(3);
  u.Press(Key::Space);
  u.Step(30);
  u.Press(Key::Space);
  u.Step(10);
  u.Press(Key::Space);
  EXPECT_FALSE(u.game->pauseDrop);
  EXPECT_TRUE(u.StepUntil([&] { return u.BallCountReadout() == 33; }, 30));
}

TEST(BallDrop, EachPatternSoundsOnceAHandAndTwoAtOnceHighestIndexFirst) {
  // A ball completing two fanfare patterns at once, within the main drop.
  int ballOfTwo = -1;
  std::uint32_t twoNew = 0;
  const std::uint64_t seed = FindSeed([&](Slot& s) {
    std::uint32_t before = 0;
    for (int i = 0; i < 33; ++i) {
      const std::uint32_t now = (i <= 31 ? After(s, i + 1) : s.result).maskMaskId;
      const std::uint32_t fresh = now & ~before & fanfarePatterns;
      if (std::popcount(fresh) >= 2) {
        ballOfTwo = i;
        twoNew = fresh;
        return true;
      }
      before = now;
    }
    return false;
  });
  Table t(seed);
  t.Press(Key::Space);
  ASSERT_TRUE(t.Settle());
  // Every pattern of the main drop sounded exactly once.
  std::vector<std::string> fanfares;
  for (const auto& p : t.backend.audio.Plays())
    if (p.clip.starts_with("sndPrizeMask")) fanfares.push_back(p.clip);
  const std::uint32_t won = t.slot().result.maskMaskId & fanfarePatterns;
  EXPECT_EQ(fanfares.size(), static_cast<std::size_t>(std::popcount(won)));
  for (int s = 0; s < 5; ++s)
    EXPECT_EQ(t.Plays("sndPrizeMask" + std::to_string(s)), (won >> s) & 1u) << s;
  // The two completed together: the higher pattern index first, the second after 0.9 of the
  // first clip's length.
  const int high = 31 - std::countl_zero(twoNew);
  const int low = std::countr_zero(twoNew);
  const auto& plays = t.backend.audio.Plays();
  const auto at = [&](int s) {
    for (const auto& p : plays)
      if (p.clip == "sndPrizeMask" + std::to_string(s)) return p.start;
    return -1.0;
  };
  EXPECT_LT(at(high), at(low)) << "ball " << ballOfTwo + 1;
  const double clip = t.backend.audio.ClipLength("sndPrizeMask" + std::to_string(high));
  EXPECT_NEAR(at(low) - at(high), 0.9 * clip, frameTime + 1e-6);
}

TEST(BallDrop, TheFortyFifthBallIsNotRolled) {
  // A hand that keeps a card one short of a full card to the end, bought out without a bonus
  // pick on the way (the table then draws exactly as the bare engine does).
  const TableSetup setup{.credit = 1000000};
  const std::uint64_t seed = FindSeed(
      [](Slot& s) {
        while (s.data.state == SlotState::EXTRA && !s.bonus) s.BuyExtra();
        return s.data.ballCount == 45 && !s.bonus;
      },
      setup);
  Table t(seed, setup);
  t.Press(Key::Space);
  ASSERT_TRUE(t.Settle());
  while (t.slot().data.state == SlotState::EXTRA) {
    t.Press(Key::Enter);  // BUY EXTRA
    // The scratch cover (a card is still one short of a full card) comes off with seven
    // presses; the ball rolls after the last.
    int scratches = 0;
    for (; t.game->scretchBall >= 0; ++scratches) {
      t.Step(20);
      EXPECT_EQ(t.BallsOut(), static_cast<int>(t.slot().data.ballCount) - 1);
      t.Press(Key::Enter);
    }
    EXPECT_TRUE(scratches == 0 || scratches == 7) << scratches;
    ASSERT_TRUE(t.Settle());
    if (t.slot().data.ballCount == 34) {
      EXPECT_EQ(t.ReadoutText(ballCount), "34");
      EXPECT_FLOAT_EQ(t.ReadoutColor(ballCount).g, 0.7f) << "orange from the first extra ball";
    }
  }
  ASSERT_EQ(t.slot().data.ballCount, 45);
  EXPECT_FLOAT_EQ(t.game->ball[44]->Owner()->position.x, 1200) << "ball 45 stays at rest";
  EXPECT_FALSE(t.game->ballDropping);
  EXPECT_EQ(t.Label(btPlay), "PLAY");
  // Drop end ran before the ball step finished: the big display shows ball 45 and the cards
  // keep blinking.
  EXPECT_TRUE(t.game->bigDisplay->bigBall->Owner()->ActiveSelf());
  EXPECT_EQ(t.game->bigDisplay->bigBalNum->text, std::to_string(t.slot().data.balls[44]));
  EXPECT_TRUE(t.game->bingoCards[0]->doAnimation);
}

TEST(BallDrop, TheLastMainBallShowsWhatExtraBallsWouldPay) {
  const std::uint64_t seed = FindSeed(
      [](Slot& s) { return s.data.state == SlotState::EXTRA && s.result.cards[0].maskGood != 0; });
  Table t(seed);
  t.Press(Key::Space);
  ASSERT_TRUE(t.StepUntil([&] { return t.BallCountReadout() == 33; }));
  EXPECT_EQ(Rgba(t.ReadoutColor(ballCount)), Rgba({0, 1, 0, 1})) << "green up to ball 33";
  // At ball 33 the good cells of an open card show their values (or BONUS).
  const BingoCardResult& card = t.slot().result.cards[0];
  BingoCard& view = *t.game->bingoCards[0];
  for (int cell = 0; cell < 15; ++cell) {
    if ((card.maskGood >> cell & 1u) == 0) continue;
    const std::string shown = view.cellTxtGood[cell]->text;
    EXPECT_EQ(shown, card.extraWin[cell] ? std::to_string(card.extraWin[cell]) : "BONUS") << cell;
  }
  ASSERT_TRUE(t.Settle());
  EXPECT_TRUE(t.game->extraBlue->ActiveSelf());
  EXPECT_EQ(t.ReadoutText(goodTotal), std::to_string(t.slot().result.goodTotal));
  EXPECT_EQ(t.game->bigDisplay->extraValue->text, std::to_string(t.slot().extraPrice));
}

TEST(BallDrop, AFirstExtraBallThatEndsTheHandShowsNoExtraValues) {
  // Still good for something after the first extra ball, but nothing more is offered.
  const auto goodLeft = [](const Slot& s) {
    for (const BingoCardResult& c : s.result.cards)
      for (std::uint32_t v : c.extraWin)
        if (v != 0) return true;
    return false;
  };
  const std::uint64_t seed = FindSeed([&](Slot& s) {
    return s.data.state == SlotState::EXTRA && !s.bonus && s.result.goodCount[0] == 0 &&
           s.BuyExtra() == 0 && s.data.state == SlotState::BET && !s.bonus && goodLeft(s);
  });
  Table t(seed);
  t.Press(Key::Space);
  ASSERT_TRUE(t.Settle());
  t.Press(Key::Enter);  // BUY EXTRA
  ASSERT_TRUE(t.Settle());
  ASSERT_EQ(t.slot().data.state, SlotState::BET);
  EXPECT_EQ(t.ReadoutText(ballCount), "34");
  EXPECT_EQ(Rgba(t.ReadoutColor(ballCount)), Rgba({1, 0.7f, 0, 1})) << "orange from ball 34";
  // The cards are back to the main balls' look: their good cells blink as overlays.
  for (std::size_t m = 0; m < t.game->bingoCards.size(); ++m)
    EXPECT_EQ(t.game->bingoCards[m]->goodRed, 0) << "card " << m;
}

}  // namespace
