// A study run's figures, hand-checked: a separate log of every hand, kept from the engine's own
// counters (not from the credit the figures are gathered from), is summed here and compared.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <vector>

#include "study/PayoutStudy.h"
#include "study/StudyObserver.h"
#include "study/StudyRun.h"

namespace {

struct Hand {
  std::int64_t taken = 0, paid = 0, pending = 0, jackpot = 0;
  std::int32_t extras = 0;
  std::int64_t extraCost = 0;
  bool early = false, paidOut = false;
  std::array<std::int64_t, 5> patterns{};
};

// Logs each hand from the deltas of SlotStats, its patterns from the cards' pattern bits.
struct HandLog : SimObserver {
  std::vector<Hand> hands;
  bool open = false;
  std::int64_t inBefore = 0, outBefore = 0, extraPrice = 0;
  int topUpsInHands = 0;

  void TopUp(std::int32_t) override { topUpsInHands += open ? 1 : 0; }
  void Before(Op op, const Slot& slot) override {
    if (op == Op::Play) inBefore = slot.stats.creditIn, outBefore = slot.stats.creditOut;
    extraPrice = slot.extraPrice;
  }
  void After(Op op, const Slot& slot, std::int32_t rc) override {
    ASSERT_EQ(rc, 0);
    if (op == Op::Play) {
      open = true;
      hands.emplace_back();
      hands.back().jackpot = slot.result.jackpot1;
      hands.back().early = slot.nextHandPrizeTotal > 0 || slot.result.jackpot1 > 0;
      hands.back().pending = slot.GetPrize(slot.result);
    }
    if (op == Op::BuyExtra) hands.back().extras += 1, hands.back().extraCost += extraPrice;
    if (slot.data.state == SlotState::BET) Close(slot, true);
  }
  void Close(const Slot& slot, bool paidOut) {
    Hand& h = hands.back();
    h.taken = slot.stats.creditIn - inBefore;
    h.paid = slot.stats.creditOut - outBefore;
    h.paidOut = paidOut;
    for (int card = 0; paidOut && card < slot.data.cardOpen; ++card) {
      for (std::uint32_t bits = slot.result.cards[card].maskMaskId; bits != 0; bits &= bits - 1) {
        h.patterns[SlotConf::prizeMask[std::countr_zero(bits)][1]] += 1;
      }
    }
    open = false;
  }
};

struct Case {
  const char* name;
  StudyConfig config;
  enum class Path { TopUps, Bet, CutOff } path;  // what the case is there to exercise
};

TEST(StudyObserver, FiguresOfASmallRunAddUpHandByHand) {
  const Case cases[] = {
      // Just above the top-up line: the run tops up between extra balls.
      {"top-ups", {.sim = {.iteration = 400}, .seed = 1, .credit = 10006}, Case::Path::TopUps},
      // Bet 3 scales every prize.
      {"bet 3", {.sim = {.iteration = 300}, .seed = 3, .bet = 3}, Case::Path::Bet},
      // The step limit cuts the last hand off during its extra balls.
      {"cut off", {.sim = {.iteration = 1000, .escapeLimit = 500}, .seed = 9}, Case::Path::CutOff},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RunOutcome got = PayoutStudy::PlayRun(c.config, 0);

    HandLog log;
    StudyRun run(c.config, c.config.seed, &log);
    run.run.RunToEnd();
    const Slot& slot = run.slot;
    switch (c.path) {
      case Case::Path::TopUps:
        EXPECT_GT(log.topUpsInHands, 0) << "topped up between extra balls";
        break;
      case Case::Path::Bet:
        EXPECT_GT(slot.stats.prizeCount[0], 0) << "a full card paid 1500 x 3";
        break;
      case Case::Path::CutOff:
        EXPECT_TRUE(log.open && log.hands.back().extras > 0) << "cut off after an extra ball";
        break;
    }
    if (log.open) log.Close(slot, false);

    HandFigures want;
    const std::int64_t bet = c.config.bet;
    double sumNet = 0;
    for (const Hand& h : log.hands) {
      want.hands += 1;
      want.taken += h.taken;
      want.paid += h.paid;
      want.payingHands += h.paid > 0;
      want.earlyHands += h.paid > 0 && h.early;
      want.extraHands += h.extras > 0;
      want.extraBalls += h.extras;
      want.extraCost += h.extraCost;
      if (h.extras > 0 && h.paidOut) want.extraGain += h.paid - h.jackpot - h.pending;
      for (std::size_t d = 0; d < 5; ++d) {
        want.prizeCount[d] += h.patterns[d];
        want.prizeCredit[d] += h.patterns[d] * SlotConf::prizeTable[d] * bet;
      }
      want.jackpots += h.jackpot > 0;
      want.jackpotCredit += h.jackpot;
      want.netSum += h.paid - h.taken;
      sumNet += static_cast<double>((h.paid - h.taken) * (h.paid - h.taken));
      want.largestWin = std::max(want.largestWin, h.paid);
    }
    const HandFigures& f = got.figures;
    EXPECT_EQ(f.hands, want.hands);
    EXPECT_EQ(f.taken, want.taken);
    EXPECT_EQ(f.paid, want.paid);
    EXPECT_EQ(f.payingHands, want.payingHands);
    EXPECT_EQ(f.earlyHands, want.earlyHands);
    EXPECT_EQ(f.extraHands, want.extraHands);
    EXPECT_EQ(f.extraBalls, want.extraBalls);
    EXPECT_EQ(f.extraCost, want.extraCost);
    EXPECT_EQ(f.extraGain, want.extraGain);
    EXPECT_EQ(f.prizeCount, want.prizeCount);
    EXPECT_EQ(f.prizeCredit, want.prizeCredit);
    EXPECT_EQ(f.jackpots, want.jackpots);
    EXPECT_EQ(f.jackpotCredit, want.jackpotCredit);
    EXPECT_EQ(f.netSum, want.netSum);
    EXPECT_DOUBLE_EQ(f.netSquares, sumNet);
    EXPECT_EQ(f.largestWin, want.largestWin);

    // Where the engine keeps the same figure, they agree; top-ups are in none of them.
    EXPECT_EQ(f.hands, slot.data.hands);
    EXPECT_EQ(f.taken, slot.stats.creditIn);
    EXPECT_EQ(f.paid, slot.stats.creditOut);
    EXPECT_EQ(f.extraBalls, slot.stats.extraBought);
    EXPECT_EQ(f.jackpots, slot.stats.jackpot1Count);
    EXPECT_EQ(f.jackpotCredit, slot.stats.creditOutJackpot);
    std::int64_t byPrize = f.jackpotCredit;
    for (std::int64_t credits : f.prizeCredit) byPrize += credits;
    EXPECT_EQ(byPrize, f.paid) << "the prizes and the jackpot make up the whole payout";
    EXPECT_EQ(got.steps, run.run.scapeCount);
    EXPECT_EQ(got.stats.creditIn, slot.stats.creditIn);

    // The batches split the same hands in order.
    std::int64_t batchHands = 0, batchPaid = 0;
    for (const RtpSample& b : got.batches) batchHands += b.hands, batchPaid += b.paid;
    EXPECT_EQ(got.batches.size(), 32u);
    EXPECT_EQ(batchHands, f.hands);
    EXPECT_EQ(batchPaid, f.paid);
  }
}

TEST(StudyObserver, AHandBuiltHandWithAJackpotAndATopUp) {
  // Jackpots fall about once in a million hands, so this hand is scripted on the engine's
  // records: Play takes 12 and pays a jackpot of 16000 with a dupla (200) standing; the run tops
  // up 10000; an extra ball for 10 adds a linha (8); StopExtra pays 208.
  using Op = SimObserver::Op;
  StudyRun one({.sim = {}, .bet = 2}, 1);
  Slot& s = one.slot;
  s.data.credit = 1000;
  StudyObserver o(10, 2, 0);
  o.Before(Op::Play, s);
  o.After(Op::Play, s, -1);  // refused: no hand
  o.Before(Op::Play, s);
  s.data.credit += -12 + 16000;
  s.data.state = SlotState::EXTRA;
  s.result.jackpot1 = 16000;
  s.nextHandPrizeTotal = 0;
  s.result.cards[0].prize = 200;
  s.result.prizeCount[2] = 1;
  s.extraPrice = 10;
  o.After(Op::Play, s, 0);
  s.data.credit += 10000;
  o.TopUp(10000);
  o.Before(Op::BuyExtra, s);
  s.data.credit -= 10;
  s.result.cards[0].prize = 208;
  s.result.prizeCount[3] = 1;
  o.After(Op::BuyExtra, s, 0);
  o.Before(Op::StopExtra, s);
  s.data.credit += 208;
  s.data.state = SlotState::BET;
  o.After(Op::StopExtra, s, 0);
  o.Finish(s);

  const HandFigures& f = o.figures;
  EXPECT_EQ(f.hands, 1);
  EXPECT_EQ(f.taken, 22);
  EXPECT_EQ(f.paid, 16208) << "the top-up is no payment";
  EXPECT_EQ(f.payingHands, 1);
  EXPECT_EQ(f.earlyHands, 1) << "the jackpot falls within 30 balls";
  EXPECT_EQ(f.extraBalls, 1);
  EXPECT_EQ(f.extraCost, 10);
  EXPECT_EQ(f.extraGain, 8) << "208 paid at the end against 200 standing after Play";
  EXPECT_EQ(f.prizeCredit, (std::array<std::int64_t, 5>{0, 0, 200, 8, 0}));
  EXPECT_EQ(f.jackpots, 1);
  EXPECT_EQ(f.jackpotCredit, 16000);
  EXPECT_EQ(f.netSum, 16186);
  EXPECT_EQ(f.largestWin, 16208);
  EXPECT_EQ(o.batches[0].paid, 16208);
}

TEST(StudyObserver, CurveSamplesTheRunningTotalsEvenly) {
  const StudyConfig config{.sim = {.iteration = 1000}, .seed = 4, .curvePoints = 200};
  const RunOutcome o = PayoutStudy::PlayRun(config, 0);
  ASSERT_EQ(o.curve.size(), 200u);
  EXPECT_EQ(o.curve.front().hands, 5);
  EXPECT_EQ(o.curve.back().hands, 1000);
  EXPECT_EQ(o.curve.back().taken, o.figures.taken);
  EXPECT_EQ(o.curve.back().paid, o.figures.paid);
  for (std::size_t k = 1; k < o.curve.size(); ++k) {
    EXPECT_EQ(o.curve[k].hands - o.curve[k - 1].hands, 5);
    EXPECT_GE(o.curve[k].taken, o.curve[k - 1].taken);
  }
  // Fewer hands than points: one sample per hand, none twice.
  const RunOutcome few = PayoutStudy::PlayRun({.sim = {.iteration = 50}, .curvePoints = 200}, 0);
  EXPECT_EQ(few.curve.size(), 50u);
}

}  // namespace
