// Auto play by the auto-extra value, and the accounting of many hands played by auto play.
#include <algorithm>

#include "GameCtrlFixture.h"

namespace {

using namespace table_test;

bool Clean(const Slot& s) {
  return !s.bonus && s.result.jackpot1 == 0;
}
void SetAutoExtra(Table& t, int value) {
  while (t.parts.help->GetExtraAuto() < value) t.parts.help->OnClickExtra(true);
}

TEST(AutoPlay, BuysExtraBallsUpToTheAutoExtraValue) {
  // A hand offered at least three extra balls in a row, none with a scratch cover or a bonus.
  const std::uint64_t seed = FindSeed([](Slot& s) {
    int bought = 0;
    while (s.data.state == SlotState::EXTRA && Clean(s)) {
      if (s.BuyExtra() != 0 || s.result.goodCount[0] != 0) return false;
      ++bought;
    }
    return bought >= 3 && Clean(s);
  });
  struct Case {
    int autoExtra;
    bool collects;  // auto play ends the extra phase itself (else the engine ends it)
  } const cases[] = {{33, true}, {34, true}, {45, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.autoExtra);
    Table t(seed);
    SetAutoExtra(t, c.autoExtra);
    t.Press(Key::A);
    const double on = t.app->Time();
    ASSERT_TRUE(t.StepUntil([&] { return t.slot().data.hands == 1; }, 2));
    EXPECT_NEAR(t.app->Time() - on, 0.5, frameTime + 1e-6) << "the hand starts after 0.5 s";
    // Each extra ball one second after the last drop has ended; the extra phase ended two
    // seconds after the last drop once the value is reached.
    double dropEnd = 0;
    std::uint32_t balls = 33;
    while (t.slot().data.state == SlotState::EXTRA || t.game->ballDropping) {
      ASSERT_TRUE(t.StepUntil([&] { return !t.game->ballDropping; }));
      dropEnd = t.app->Time();
      ASSERT_TRUE(t.StepUntil([&] {
        return t.slot().data.ballCount != balls || t.slot().data.state == SlotState::BET;
      }));
      if (t.slot().data.ballCount != balls) {
        EXPECT_NEAR(t.app->Time() - dropEnd, 1.0, frameTime + 1e-6);
        balls = t.slot().data.ballCount;
      } else if (c.collects) {
        EXPECT_NEAR(t.app->Time() - dropEnd, 2.0, frameTime + 1e-6);
      }
    }
    const std::uint32_t wanted = c.autoExtra == 45 ? t.slot().data.ballCount : c.autoExtra;
    EXPECT_EQ(t.slot().data.ballCount, std::max<std::uint32_t>(wanted, 33));
    EXPECT_GE(t.slot().data.ballCount, c.autoExtra == 45 ? 36u : 33u);
    EXPECT_TRUE(t.game->autoGame) << "auto play stays on";
  }
}

TEST(AutoPlay, AtAScratchCoverItWaitsForThePlayerAndTheLampSaysSo) {
  // The first extra ball comes under the scratch cover, which only the player takes off.
  const std::uint64_t seed = FindSeed([](Slot& s) {
    return s.data.state == SlotState::EXTRA && Clean(s) && s.result.goodCount[0] != 0;
  });
  Table t(seed, {.language = "pt"});
  SetAutoExtra(t, 45);
  t.Press(Key::A);
  EXPECT_EQ(t.game->txtAutoState->text, "LIGADO");
  ASSERT_TRUE(t.StepUntil([&] { return t.game->scretchBall >= 0; }));
  // Seconds later it still waits, and the words under the lamp blink.
  bool lit = false, dim = false;
  for (int frame = 0; frame < 300; ++frame) {
    t.Step();
    EXPECT_EQ(t.game->txtAutoState->text, "SUA VEZ");
    (t.game->txtAutoState->color.a > 0.9f ? lit : dim) = true;
  }
  EXPECT_TRUE(lit && dim);
  EXPECT_GE(t.game->scretchBall, 0);
  EXPECT_TRUE(t.game->autoGame);
  // The player's SCRATCH takes over from auto play; A puts it back on.
  while (t.game->scretchBall >= 0) t.Press(Key::Enter);
  EXPECT_EQ(t.game->txtAutoState->text, "DESLIGADO");
  t.Press(Key::A);
  EXPECT_EQ(t.game->txtAutoState->text, "LIGADO");
}

TEST(AutoPlay, WaitsForTheDropAndTheCountUpAndForCreditToPlay) {
  Table t(1);
  t.Press(Key::Space);  // a hand by hand
  t.Press(Key::A);      // auto play on during the drop: nothing until it has ended
  ASSERT_TRUE(t.StepUntil([&] { return !t.game->ballDropping; }));
  EXPECT_EQ(t.slot().data.hands, 1u);
  // Too little credit for the next hand: auto play stays on and waits.
  if (t.slot().data.state == SlotState::EXTRA) t.Press(Key::Space);  // CANCEL, auto off
  ASSERT_TRUE(t.Settle());
  t.slot().data.credit = 5;
  if (!t.game->autoGame) t.Press(Key::A);
  t.Step(300);
  EXPECT_EQ(t.slot().data.hands, 1u);
  EXPECT_TRUE(t.game->autoGame);
  // A hand started by the player switches auto play off.
  t.slot().data.credit = 1000;
  t.Press(Key::Enter);
  EXPECT_EQ(t.slot().data.hands, 2u);
  EXPECT_FALSE(t.game->autoGame);
}

// Hands played by auto play, with the player's part (scratching, bonus doors, fast pay) done
// as a player would, switching auto play back on each time. After every hand and its
// count-ups the credit readout shows the engine's credit, and the engine's credit is the
// start less what was taken plus what was paid.
TEST(AutoPlay, AccountingOverManySeededHands) {
  struct Run {
    std::uint64_t seed;
    std::uint8_t cardOpen, bet;
    int autoExtra, speed, hands;
    bool fastPay;
    bool jackpotFirst;  // the first hand is dealt a jackpot
  } const runs[] = {
      {11, 6, 1, 45, 20, 40, false, false}, {12, 1, 10, 33, 15, 40, true, false},
      {13, 3, 5, 37, 20, 40, true, false},  {14, 6, 2, 40, 18, 40, false, true},
      {15, 4, 7, 34, 20, 40, true, false},
  };
  int bonusGames = 0;
  for (const Run& run : runs) {
    SCOPED_TRACE(run.seed);
    // Above 50000 credits a full card inside the jackpot window is always broken up.
    const TableSetup setup{
        .credit = run.jackpotFirst ? 50000 : 2000000, .cardOpen = run.cardOpen, .bet = run.bet};
    std::uint64_t seed = run.seed;
    if (run.jackpotFirst) {
      // A full card forced on the first hand until one falls inside the jackpot window.
      for (seed = 1;; ++seed) {
        BareEngine e(seed, setup);
        e.slot.debugMaskId = 0;
        if (e.slot.Play() == 0 && e.slot.result.jackpot1 != 0) break;
        ASSERT_LT(seed, 5000u);
      }
    }
    Table t(seed, setup);
    Slot& slot = t.slot();
    if (run.jackpotFirst) slot.debugMaskId = 0;
    SetAutoExtra(t, run.autoExtra);
    while (t.game->speedValue != run.speed) t.Press(Key::S);
    t.Press(Key::A);
    const std::int64_t startCredit = slot.data.credit;
    const std::int64_t startIn = slot.stats.creditIn;
    const std::int64_t startOut = slot.stats.creditOut;
    std::int64_t taken = 0;  // hand prices and offered extra prices, as the table showed them
    std::uint32_t hands = 0;
    std::uint32_t balls = 0;
    int jackpots = 0, bonuses = 0;
    constexpr float dt = 0.05f;
    while (slot.data.hands < static_cast<std::uint32_t>(run.hands) || !t.Settle(0)) {
      const std::int32_t price = slot.extraPrice;
      const std::int32_t handPrice = slot.GetPrice();
      t.Step(1, dt);
      if (slot.data.hands != hands) {
        hands = slot.data.hands;
        taken += handPrice;
        balls = 33;
        if (slot.result.jackpot1 != 0) ++jackpots;
        slot.debugMaskId = -1;
      } else if (slot.data.ballCount != balls) {
        taken += price;
        balls = slot.data.ballCount;
      }
      if (slot.data.hands >= static_cast<std::uint32_t>(run.hands)) t.game->StopAutoGame();
      // The player's part.
      if (t.game->scretchBall >= 0) t.Press(Key::Enter);
      if (t.parts.bonus1->isInBonus && t.parts.bonus1->buttons->ActiveSelf()) {
        ++bonuses;
        t.Press(static_cast<Key>(static_cast<int>(Key::Num1) + bonuses % 4));
      }
      if (run.fastPay && t.game->prizePaying && !t.game->fastPay && hands % 2 == 0)
        t.Press(Key::Space);
      if (!t.game->autoGame && slot.data.hands < static_cast<std::uint32_t>(run.hands))
        t.Press(Key::A);
      // Between hands, once the count-ups are over, the readout shows the engine's credit.
      if (!t.game->ballDropping && !t.game->prizePaying && !t.game->jackpotPaying &&
          slot.data.state == SlotState::BET && hands > 0) {
        ASSERT_EQ(t.ReadoutText(credit), std::to_string(slot.data.credit)) << "hand " << hands;
      }
    }
    const std::int64_t paid = slot.stats.creditOut - startOut;
    EXPECT_EQ(slot.stats.creditIn - startIn, taken);
    EXPECT_EQ(std::int64_t{slot.data.credit}, startCredit - taken + paid);
    EXPECT_EQ(jackpots, run.jackpotFirst ? 1 : 0);
    EXPECT_GE(paid, 0);
    bonusGames += bonuses;
  }
  EXPECT_GT(bonusGames, 0) << "the runs include bonus games";
}

}  // namespace
