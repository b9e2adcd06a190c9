// The count-ups: the prize moved into the credit a bet at a time, fast pay, the jackpot.
#include <vector>

#include "GameCtrlFixture.h"

namespace {

using namespace table_test;

struct Step {
  std::string credit;
  std::string prize;
  double time = 0;
};

// The readouts every time the prize or the credit readout changes, until the condition ends.
std::vector<Step> Watch(Table& t, const std::function<bool()>& running) {
  std::vector<Step> steps;
  std::string credit = t.ReadoutText(table_test::credit);
  std::string prize = t.ReadoutText(table_test::prize);
  t.StepUntil([&] {
    if (t.ReadoutText(table_test::credit) != credit || t.ReadoutText(table_test::prize) != prize) {
      credit = t.ReadoutText(table_test::credit);
      prize = t.ReadoutText(table_test::prize);
      steps.push_back({credit, prize, t.app->Time()});
    }
    return !running();
  });
  return steps;
}

// A hand paid at once in Play (no extra offer) whose only prizes are two-row patterns.
std::uint64_t PaidAtOnceSeed(const TableSetup& setup) {
  return FindSeed(
      [](Slot& s) {
        if (s.data.state != SlotState::BET || s.bonus || s.result.jackpot1 != 0) return false;
        std::uint32_t ids = 0;
        for (const BingoCardResult& c : s.result.cards) ids |= c.maskPrizeId;
        return ids == 0b100u;
      },
      setup);
}

TEST(PrizeCountUp, OneBetAStepFromThePrizeIntoTheCredit) {
  const TableSetup setup{.bet = 3};
  Table t(PaidAtOnceSeed(setup), setup);
  t.Press(Key::Space);
  ASSERT_TRUE(t.StepUntil([&] { return t.game->prizePaying; }));
  const std::int32_t paid = static_cast<std::int32_t>(t.slot().GetPrize(t.slot().result));
  const std::int32_t finalCredit = t.slot().data.credit;
  // The first step was made as the count-up started; the engine had paid at once.
  EXPECT_EQ(t.ReadoutText(prize), std::to_string(paid - 3));
  EXPECT_EQ(t.ReadoutText(credit), std::to_string(finalCredit - paid + 3));
  const double first = t.app->Time();
  const std::vector<Step> steps = Watch(t, [&] { return t.game->prizePaying; });
  ASSERT_EQ(steps.size(), static_cast<std::size_t>(paid / 3 - 1)) << "a step of 3 per wait";
  for (std::size_t k = 0; k < steps.size(); ++k) {
    const std::int32_t left = paid - 3 * static_cast<std::int32_t>(k + 2);
    EXPECT_EQ(steps[k].prize, std::to_string(left)) << k;
    EXPECT_EQ(steps[k].credit, std::to_string(finalCredit - left)) << k;
  }
  // The waits quicken by 0.01 s from 0.09 s to 0.05 s.
  const double waits[] = {0.09, 0.08, 0.07, 0.06, 0.05, 0.05};
  double last = first;
  for (std::size_t k = 0; k < std::size(waits); ++k) {
    EXPECT_NEAR(steps[k].time - last, waits[k], frameTime + 1e-6) << k;
    last = steps[k].time;
  }
  EXPECT_EQ(t.Plays("sndPay"), paid / 3);
  EXPECT_EQ(t.game->bigDisplay->msgPayValue->text, "0");
}

TEST(PrizeCountUp, FastPayEndsItAtTheNextStepAndTheNextPlayDeals) {
  Table t(PaidAtOnceSeed({}));
  t.Press(Key::Space);
  ASSERT_TRUE(t.StepUntil([&] { return t.game->prizePaying; }));
  t.Step(50);
  const std::uint32_t handsBefore = t.slot().data.hands;
  const int paysBefore = t.Plays("sndPay");
  t.Press(Key::Space);  // PLAY while counting: fast pay only
  EXPECT_TRUE(t.game->fastPay);
  EXPECT_EQ(t.slot().data.hands, handsBefore);
  const std::vector<Step> steps = Watch(t, [&] { return t.game->prizePaying; });
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].prize, "0");
  EXPECT_EQ(steps[0].credit, std::to_string(t.slot().data.credit));
  EXPECT_EQ(t.Plays("sndPay") - paysBefore, 2) << "the pay clip twice in the last step";
  EXPECT_FALSE(t.game->fastPay);
  // Bet and cards could be changed meanwhile; the next PLAY deals.
  t.Press(Key::Space);
  EXPECT_EQ(t.slot().data.hands, handsBefore + 1);
}

TEST(JackpotCountUp, SixteenThousandAtBetOneIn858StepsThenThePrize) {
  Table t(1);
  Slot& slot = t.slot();
  slot.data.credit = 50000;  // the engine has credited the jackpot and the hand's prize
  slot.result.jackpot1 = 16000;
  slot.result.cards[0].prize = 100;
  GameCtrlProbe::StartJackpot(*t.game);
  GameCtrlProbe::StartPrize(*t.game);  // waits for the jackpot
  EXPECT_TRUE(t.game->jackpotWin->ActiveSelf());
  EXPECT_EQ(t.Plays("sndJackpotWin"), 1);
  const double opened = t.app->Time();
  const std::vector<Step> steps = Watch(t, [&] { return t.game->jackpotPaying; });
  ASSERT_EQ(steps.size(), 858u);
  EXPECT_GE(steps[0].time - opened, 2.0 - 1e-6) << "a 2-second opening";
  // 25 steps each of 2, 3, ..., 35 credits, then 8 of 36, the last moving the 23 left.
  std::int32_t before = 50000 - 16000;
  for (std::size_t k = 0; k < steps.size(); ++k) {
    const std::int32_t now = std::stoi(steps[k].credit);
    const std::int32_t wanted = k == 857 ? 23 : 2 + static_cast<std::int32_t>(k / 25);
    ASSERT_EQ(now - before, wanted) << "step " << k + 1;
    EXPECT_EQ(steps[k].prize, "100") << "the hand's prize stands while the jackpot counts";
    before = now;
  }
  EXPECT_EQ(before, 50000);
  EXPECT_FALSE(t.game->jackpotWin->ActiveSelf());
  // Then the prize count-up, from the prize less one bet.
  ASSERT_TRUE(t.StepUntil([&] { return t.ReadoutText(prize) != "100"; }));
  EXPECT_EQ(t.ReadoutText(prize), "99");
  EXPECT_EQ(t.ReadoutText(credit), std::to_string(50000 - 99));
}

TEST(JackpotCountUp, FastPayWaitsForThePrizeCountUp) {
  Table t(1);
  t.slot().result.jackpot1 = 100;
  t.slot().result.cards[0].prize = 100;
  GameCtrlProbe::StartJackpot(*t.game);
  GameCtrlProbe::StartPrize(*t.game);
  t.Step(250);
  t.Press(Key::Space);  // fast pay: the jackpot counts on regardless
  EXPECT_TRUE(t.game->jackpotPaying);
  const std::vector<Step> jackpot = Watch(t, [&] { return t.game->jackpotPaying; });
  EXPECT_GT(jackpot.size(), 5u);
  const std::vector<Step> prize = Watch(t, [&] { return t.game->prizePaying; });
  ASSERT_EQ(prize.size(), 1u) << "the kept request ends the prize count-up at its first step";
  EXPECT_EQ(prize[0].prize, "0");
}

}  // namespace
