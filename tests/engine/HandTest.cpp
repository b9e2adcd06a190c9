// Hand flow: the state machine, extra-ball prices and swaps, payment, jackpot, prize removal,
// bonus picks, and an invariant check over many random hands.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "EngineFixture.h"
#include "platform/services/PcgRandom.h"

namespace {

// In the unshuffled deal card 0 holds 18c + 1, 18c + 2 and 18c + 3 in column c (rows in order).
constexpr CellMask topRow = 0x001f;
constexpr CellMask border = 0x7e3f;

class Hand : public ::testing::Test {
 protected:
  EngineFixture f;
  Slot& slot = f.slot;

  // One open card; the main balls hold card 0's cells in mainCells (in cell order) and blanks;
  // card 0's other numbers come last, after every blank.
  void Deal(CellMask mainCells, int bet = 1) {
    slot.data.cardOpen = 1;
    slot.data.bet = static_cast<std::uint8_t>(bet);
    std::vector<int> order = f.Numbers(0, mainCells);
    for (int n : f.Blanks()) order.push_back(n);
    f.OrderBalls(order);
  }

  struct Snapshot {
    std::int32_t credit;
    std::uint32_t hands;
    std::int64_t in, out;
    SlotState state;
  };
  Snapshot Snap() const {
    return {slot.data.credit, slot.data.hands, slot.stats.creditIn, slot.stats.creditOut,
            slot.data.state};
  }
};

TEST_F(Hand, RefusalsChangeNothing) {
  Deal(0);
  // BET: nothing to buy or stop.
  Snapshot before = Snap();
  EXPECT_EQ(slot.BuyExtra(), Slot::Refused);
  EXPECT_EQ(slot.StopExtra(), Slot::Refused);
  // Credit one short of the hand price.
  slot.data.credit = slot.GetPrice() - 1;
  before = Snap();
  EXPECT_EQ(slot.Play(), Slot::Refused);
  EXPECT_EQ(slot.data.credit, before.credit);
  EXPECT_EQ(slot.data.hands, before.hands);
  EXPECT_EQ(slot.stats.creditIn, before.in);

  // EXTRA: no second hand.
  Deal(fullCardMask & ~CellBit(0));
  slot.data.credit = 1000;
  ASSERT_EQ(slot.Play(), 0);
  ASSERT_EQ(slot.data.state, SlotState::EXTRA);
  before = Snap();
  EXPECT_EQ(slot.Play(), Slot::Refused);
  EXPECT_EQ(slot.data.credit, before.credit);
  EXPECT_EQ(slot.data.state, SlotState::EXTRA);
}

TEST_F(Hand, ExactCreditAndAHandPaidAtOnce) {
  // A complete top row and nothing one short of a big prize: no extra ball, paid in Play.
  Deal(topRow, 2);
  slot.data.credit = slot.GetPrice();
  const std::uint32_t noPrize = slot.stats.noPrizeHand;
  ASSERT_EQ(slot.Play(), 0);
  EXPECT_EQ(slot.data.state, SlotState::BET);
  EXPECT_EQ(slot.extraPrice, 0);
  EXPECT_EQ(slot.data.ballCount, 33u);
  EXPECT_EQ(slot.data.credit, 8) << "0 left after the price, then the top row at bet 2";
  EXPECT_EQ(slot.stats.noPrizeHand, noPrize) << "the row paid within 30 balls";

  // Near-wins on a row and the corners alone offer no extra ball either.
  Deal((topRow & ~CellBit(2)) | CellBit(10));
  ASSERT_EQ(slot.Play(), 0);
  EXPECT_NE(slot.result.cards[0].maskMaskGoodId, 0u);
  EXPECT_EQ(slot.data.state, SlotState::BET);
  EXPECT_EQ(slot.stats.noPrizeHand, noPrize + 1);
}

TEST_F(Hand, FullCardOneShortPricesEveryExtraBall) {
  // Card 0 lacks cell 0 (number 1, drawn last): one good full card all hand long. The middle and
  // bottom rows pay 100 x bet from ball 33 on.
  Deal(fullCardMask & ~CellBit(0), 2);
  slot.data.credit = 10000;
  ASSERT_EQ(slot.Play(), 0);
  ASSERT_EQ(slot.data.state, SlotState::EXTRA);

  std::vector<std::int32_t> prices;
  while (slot.data.state == SlotState::EXTRA) {
    prices.push_back(slot.extraPrice);
    ASSERT_EQ(slot.BuyExtra(), 0);
  }
  const std::vector<std::int32_t> expected = {120, 122, 124, 126, 128, 130,
                                              132, 134, 136, 138, 120, 142};
  EXPECT_EQ(prices, expected) << "60 to 71 per bet, and 60 again for ball 44";
  EXPECT_EQ(slot.data.ballCount, 45u) << "the 45th ball ends the hand";
  EXPECT_EQ(slot.stats.extraBought, 12);
  const int spent = std::accumulate(expected.begin(), expected.end(), 0);
  EXPECT_EQ(slot.data.credit, 10000 - 2 - spent + 200);
  EXPECT_EQ(slot.stats.creditIn, 2 + spent);
  EXPECT_EQ(slot.stats.creditOut, 200);
  EXPECT_EQ(slot.stats.prizeCount[2], 13) << "counted after Play and after each of 12 balls";
}

TEST_F(Hand, WithFortyFourBallsOutOnlyAFullCardOneShortGoesOn) {
  // Border one short at cell 14 (number 75), top row complete: 30 + column per ball.
  Deal(border & ~CellBit(14));
  ASSERT_EQ(slot.Play(), 0);
  std::vector<std::int32_t> prices;
  while (slot.data.state == SlotState::EXTRA) {
    prices.push_back(slot.extraPrice);
    ASSERT_EQ(slot.BuyExtra(), 0);
  }
  EXPECT_EQ(prices, (std::vector<std::int32_t>{30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40}));
  EXPECT_EQ(slot.data.ballCount, 44u);
  EXPECT_EQ(slot.data.state, SlotState::BET);
  EXPECT_GT(slot.extraPrice, 0) << "the hand ended on the ball count, the price stays";
}

TEST_F(Hand, ThePendingPrizeCountsAsFunds) {
  Deal(fullCardMask & ~CellBit(0));  // middle and bottom rows pending: 100
  ASSERT_EQ(slot.Play(), 0);
  slot.data.credit = 0;
  ASSERT_EQ(slot.extraPrice, 60);
  EXPECT_EQ(slot.BuyExtra(), 0);
  EXPECT_EQ(slot.data.credit, -60) << "negative until payment";
  EXPECT_EQ(slot.extraPrice, 61);
  const Snapshot before = Snap();
  EXPECT_EQ(slot.BuyExtra(), Slot::Refused) << "-60 + 100 is below 61";
  EXPECT_EQ(slot.data.credit, before.credit);
  EXPECT_EQ(slot.data.ballCount, 34u);
  EXPECT_EQ(slot.StopExtra(), 0);
  EXPECT_EQ(slot.data.credit, 40);
  EXPECT_EQ(slot.data.state, SlotState::BET);
  EXPECT_EQ(slot.StopExtra(), Slot::Refused);
}

TEST_F(Hand, JackpotOnTheFirstFourCardsWithinThirtyBalls) {
  struct Case {
    int card;
    bool jackpot;
  } const cases[] = {{0, true}, {3, true}, {4, false}};
  for (const Case& c : cases) {
    EngineFixture e;
    e.slot.data.bet = 10;  // six cards: price 60
    e.slot.data.jackpot1 = SlotConf::JackpotMin;
    e.OrderBalls(e.Numbers(c.card, fullCardMask));
    const std::int32_t credit = e.slot.data.credit;
    ASSERT_EQ(e.slot.Play(), 0);
    const std::int32_t paid = e.slot.data.state == SlotState::BET
                                  ? static_cast<std::int32_t>(e.slot.GetPrize(e.slot.result))
                                  : 0;
    EXPECT_EQ(e.slot.result.cards[c.card].prize, 15000u) << c.card;
    if (c.jackpot) {
      EXPECT_EQ(e.slot.result.jackpot1, 16000u) << "40000060 / 2500";
      EXPECT_EQ(e.slot.data.jackpot1, static_cast<std::uint32_t>(SlotConf::JackpotMin));
      EXPECT_EQ(e.slot.stats.jackpot1Count, 1u);
      EXPECT_EQ(e.slot.stats.creditOutJackpot, 16000);
      EXPECT_EQ(e.slot.data.credit, credit - 60 + 16000 + paid);
    } else {
      EXPECT_EQ(e.slot.result.jackpot1, 0u) << c.card;
      EXPECT_EQ(e.slot.data.jackpot1, static_cast<std::uint32_t>(SlotConf::JackpotMin) + 60);
      EXPECT_EQ(e.slot.data.credit, credit - 60 + paid);
    }
  }
}

TEST_F(Hand, AFullCardMovedPastBallThirtyStillPaysButLosesTheJackpot) {
  struct Case {
    const char* what;
    int positionOfOne;  // where number 1 (card 0, cell 0) stands before preparation
    int positionAfter;
  } const cases[] = {
      {"moved from ball 1 to ball 31", 0, 30},
      {"already at ball 32: nothing moves", 31, 31},
  };
  for (const Case& c : cases) {
    EngineFixture e;
    e.slot.data.cardOpen = 1;
    e.slot.data.credit = 60000;  // the full card's chance becomes 115 %: always drawn
    std::vector<int> order = e.Numbers(0, fullCardMask & ~CellBit(0));
    for (int n : e.Blanks()) order.push_back(n);
    order.insert(order.begin() + c.positionOfOne, 1);
    e.OrderBalls(order);
    e.random.script = {0, 0, 0};  // removal drawn; cell 0; to ball 31
    ASSERT_EQ(e.slot.Play(), 0);
    EXPECT_EQ(e.slot.data.balls[c.positionAfter], 1) << c.what;
    EXPECT_NE(e.slot.result.cards[0].maskMaskId & 1u, 0u) << c.what << ": still a full card";
    EXPECT_EQ(e.slot.result.jackpot1, 0u) << c.what;
    EXPECT_EQ(e.slot.stats.jackpot1Count, 0u) << c.what;
  }
}

TEST_F(Hand, PrizeRemovalChanceFollowsTheCredit) {
  struct Case {
    std::int32_t credit;
    int pattern;
    std::int32_t draw;
    bool removed;
  } const cases[] = {
      {50000, 0, 95, true},  {50000, 0, 96, false},   // 96 %
      {50001, 3, 11, true},  {50001, 3, 12, false},   // 10 x 1.2 = 12 %
      {100000, 3, 11, true}, {100000, 3, 12, false},  // exactly 100000 is still x 1.2
      {100001, 3, 13, true}, {100001, 3, 14, false},  // 10 x 1.4 = 14 %
      {10000, 4, 29, true},  {10000, 4, 30, false},
      {500000, 7, 0, false},  // single rows are never removed
  };
  for (const Case& c : cases) {
    EngineFixture e;
    e.OrderBalls({1});  // card 0's cell 0 is ball 1
    e.slot.ShuffleBalls();
    e.slot.data.credit = c.credit;
    e.slot.result.cards[0].maskMaskId = 1u << c.pattern;
    e.random.script = {c.draw, 0, 4};  // chance; RandBit starts at cell 0; to ball 35
    e.slot.PrizeMove(0);
    EXPECT_EQ(e.slot.data.balls[34] == 1, c.removed)
        << c.credit << " pattern " << c.pattern << " draw " << c.draw;
  }
}

TEST_F(Hand, ExtraBallAdjustmentByBallAndCredit) {
  struct Case {
    std::uint32_t ballCount;
    std::int32_t credit;
    bool hasPrize;
    std::int32_t draw;
    int movedTo;  // position the drawn ball went to, or -1
  } const cases[] = {
      {45, 10000, true, 49, 49}, {45, 10000, true, 50, -1},  // ball 45: 50 %
      {45, 10000, false, 0, -1},                             // negative factor, no prize
      {35, 999, false, 6, 45},   {35, 999, false, 7, -1},    // 4 + 3
      {35, 50001, false, 1, 45}, {35, 50001, false, 2, -1},  // 4 - 2
      {35, 10000, true, 0, -1},                              // positive factor, a prize
      {36, 10000, false, 0, -1}, {36, 999, false, 2, 46},    // 0, or 3 below 1000
      {33, 10000, true, 0, -1},                              // a main ball
  };
  for (const Case& c : cases) {
    EngineFixture e;
    e.slot.ShuffleBalls();
    e.slot.data.ballCount = c.ballCount;
    e.slot.data.credit = c.credit;
    const std::array<std::uint8_t, 60> before = e.slot.data.balls;
    const int p = static_cast<int>(c.ballCount) - 1;
    e.random.script = {c.draw};
    e.log.lines.clear();
    EXPECT_EQ(e.slot.MoveExtra(c.hasPrize), c.movedTo >= 0) << c.ballCount << " " << c.credit;
    if (c.movedTo >= 0) {
      EXPECT_EQ(e.slot.data.balls[c.movedTo], before[p]);
      EXPECT_EQ(e.slot.data.balls[p], before[c.movedTo]);
      ASSERT_EQ(e.log.lines.size(), 1u);
      EXPECT_EQ(e.log.lines[0].substr(0, 9), "Debug(" + std::to_string(p) + ")");
    } else {
      EXPECT_EQ(e.slot.data.balls, before);
    }
  }
}

TEST_F(Hand, DebugLineShowsTheNextFifteenBalls) {
  Deal(0);
  f.log.lines.clear();
  ASSERT_EQ(slot.Play(), 0);
  ASSERT_FALSE(f.log.lines.empty());
  std::string expected = "Debug(00)";
  char number[8];
  for (int k = 33; k < 48; ++k) {
    std::snprintf(number, sizeof number, "%02d ", slot.data.balls[k]);
    expected += number;
  }
  EXPECT_EQ(f.log.lines.back(), expected);
  EXPECT_EQ(expected.size(), 9u + 15u * 3u);
}

TEST_F(Hand, OneShufflePerHandUnlessADeveloperPatternIsForced) {
  Deal(0);
  int shuffles = f.random.ballShuffles;
  ASSERT_EQ(slot.Play(), 0);
  EXPECT_EQ(f.random.ballShuffles - shuffles, 1);

  // The same order every time never shows a full card: all 20001 attempts, the last stands.
  slot.data.state = SlotState::BET;
  slot.debugMaskId = 0;
  shuffles = f.random.ballShuffles;
  ASSERT_EQ(slot.Play(), 0);
  EXPECT_EQ(f.random.ballShuffles - shuffles, 20001);

  // With real draws the forced pattern turns up.
  PcgRandom random(3);
  Slot real(random, f.clock, f.prefs, f.log);
  real.tryInit();
  real.debugMaskId = 8;
  for (int hand = 0; hand < 20; ++hand) {
    real.data.state = SlotState::BET;
    ASSERT_EQ(real.Play(), 0);
    EXPECT_TRUE(real.checkDebug());
  }
}

TEST_F(Hand, BonusPicks) {
  // Two open cards with the same numbers, both borders complete: two picks, paid at once since
  // the hand was paid in Play.
  slot.data.card[1] = slot.data.card[0];
  for (int b = 2; b < 6; ++b) slot.data.card[b] = BingoCardData{};
  slot.UpdateCardReference();
  slot.data.cardOpen = 2;
  slot.data.bet = 3;
  std::vector<int> order = f.Numbers(0, border);
  for (int n : f.Blanks()) order.push_back(n);
  f.OrderBalls(order);

  EXPECT_EQ(slot.pickBonus(9, 9), Slot::Refused) << "nothing pending";
  ASSERT_EQ(slot.Play(), 0);
  ASSERT_EQ(slot.data.state, SlotState::BET);
  EXPECT_TRUE(slot.bonus);
  EXPECT_EQ(slot.bonusPrizeFlag, (std::array<std::int32_t, 6>{1, 1, 0, 0, 0, 0}));

  EXPECT_EQ(slot.pickBonus(0, 4), Slot::NoSuchDoor);
  EXPECT_EQ(slot.pickBonus(6, 0), Slot::NoSuchCard);
  EXPECT_EQ(slot.pickBonus(2, 0), Slot::NoPickOnCard);
  const std::int32_t credit = slot.data.credit;
  const int writes = f.prefs.writes;
  f.random.script = {3, 2, 1, 0};
  ASSERT_EQ(slot.pickBonus(0, 1), 0);
  std::array<std::int32_t, 4> doors = slot.bonusPrizeChoose;
  EXPECT_EQ(doors, (std::array<std::int32_t, 4>{3600, 2400, 1800, 1200}))
      << "3600, 2400, 1800, 1200 at bet 3, door i swapped with door 3, 2, 1, 0 in turn";
  EXPECT_EQ(slot.bonusPrizeCard[0], slot.bonusPrizeChoose[1]);
  EXPECT_EQ(slot.bonusPrizeFlag[0], 2);
  EXPECT_TRUE(slot.bonus) << "card 1 still waits";
  EXPECT_EQ(slot.data.credit, credit + slot.bonusPrizeChoose[1]) << "a late pick is paid at once";
  EXPECT_EQ(f.prefs.writes, writes + 1);
  EXPECT_EQ(slot.pickBonus(0, 1), Slot::NoPickOnCard);
  ASSERT_EQ(slot.pickBonus(1, 0), 0);
  EXPECT_FALSE(slot.bonus);
  EXPECT_EQ(slot.pickBonus(1, 0), Slot::Refused);
  EXPECT_EQ(slot.GetPrize(slot.result),
            static_cast<std::uint32_t>(slot.bonusPrizeCard[0] + slot.bonusPrizeCard[1]));
}

TEST_F(Hand, APickDuringTheExtraPhaseIsPaidWithTheHandOnce) {
  // Border complete and the full card one short at cell 8: an extra ball is offered.
  Deal(border | CellBit(6) | CellBit(7));
  ASSERT_EQ(slot.Play(), 0);
  ASSERT_EQ(slot.data.state, SlotState::EXTRA);
  ASSERT_EQ(slot.bonusPrizeFlag[0], 1);
  const std::int32_t credit = slot.data.credit;
  ASSERT_EQ(slot.pickBonus(0, 2), 0);
  const std::int32_t won = slot.bonusPrizeCard[0];
  EXPECT_EQ(slot.data.credit, credit) << "paid with the hand";
  ASSERT_EQ(slot.BuyExtra(), 0);  // a blank; the border still counts
  EXPECT_EQ(slot.bonusPrizeFlag[0], 2) << "no second pick in the same hand";
  EXPECT_FALSE(slot.bonus);
  EXPECT_EQ(slot.bonusPrizeCard[0], won);
  const std::int32_t beforeStop = slot.data.credit;
  ASSERT_EQ(slot.StopExtra(), 0);
  EXPECT_EQ(slot.data.credit, beforeStop + won) << "the border itself pays 0";
}

TEST_F(Hand, APickNeverMadeKeepsBonusSetThroughLaterHands) {
  // A border and no pick, then a hand that pays nothing: Play clears the cards' flags but not
  // Slot.bonus, so the blank hand is not counted as paying nothing. This is why a simulator run,
  // which never picks, shows P at 100.00 once a border has counted.
  Deal(border);
  ASSERT_EQ(slot.Play(), 0);
  ASSERT_TRUE(slot.bonus);
  const std::uint32_t noPrize = slot.stats.noPrizeHand;
  Deal(0);
  ASSERT_EQ(slot.Play(), 0);
  ASSERT_EQ(slot.data.state, SlotState::BET);
  EXPECT_EQ(slot.bonusPrizeFlag, (std::array<std::int32_t, SlotConf::CardCount>{}));
  EXPECT_TRUE(slot.bonus) << "outlives the hand that set it";
  EXPECT_EQ(slot.stats.noPrizeHand, noPrize);
  EXPECT_EQ(slot.pickBonus(0, 0), Slot::NoPickOnCard) << "yet there is nothing to pick";
  EXPECT_EQ(slot.GetPrize(slot.result), 0u);
}

TEST_F(Hand, CallsOnlyABugCanMakeStopADebugBuildAndAreRefusedInRelease) {
  struct Case {
    int bet, cards;
    const char* field;
  } const cases[] = {
      {0, 1, "SlotData.bet"},
      {SlotConf::BetMax + 1, 1, "SlotData.bet"},
      {1, 0, "SlotData.cardOpen"},
      {1, SlotConf::CardCount + 1, "SlotData.cardOpen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + std::to_string(c.bet) + " " +
                 std::to_string(c.cards));
    // In BET, Play; in EXTRA (a full card one short), BuyExtra.
    Deal(0);
    slot.data.bet = static_cast<std::uint8_t>(c.bet);
    slot.data.cardOpen = static_cast<std::uint8_t>(c.cards);
#ifdef NDEBUG
    const Snapshot before = Snap();
    EXPECT_EQ(slot.Play(), Slot::Refused);
    EXPECT_EQ(slot.data.credit, before.credit);
    EXPECT_EQ(slot.data.hands, before.hands);
#else
    EXPECT_DEATH(slot.Play(), c.field);
#endif
    Deal(fullCardMask & ~CellBit(0));
    ASSERT_EQ(slot.Play(), 0);
    ASSERT_EQ(slot.data.state, SlotState::EXTRA);
    slot.data.bet = static_cast<std::uint8_t>(c.bet);
    slot.data.cardOpen = static_cast<std::uint8_t>(c.cards);
#ifdef NDEBUG
    const Snapshot inExtra = Snap();
    EXPECT_EQ(slot.BuyExtra(), Slot::Refused);
    EXPECT_EQ(slot.data.credit, inExtra.credit);
    EXPECT_EQ(slot.data.ballCount, 33u);
#else
    EXPECT_DEATH(slot.BuyExtra(), c.field);
#endif
    slot.data.bet = 1;
    slot.data.cardOpen = 1;
    ASSERT_EQ(slot.StopExtra(), 0);
  }

  // Marking more balls than a hand's order holds, or fewer than none.
#ifdef NDEBUG
  f.slot.ShuffleBalls();
  EXPECT_EQ(slot.MarkBalls(SlotConf::BallSetSize + 1).cards[0].maskMark,
            slot.MarkBalls(SlotConf::BallSetSize).cards[0].maskMark);
  EXPECT_EQ(slot.MarkBalls(-1).cards[0].maskMark, 0u);
  EXPECT_EQ(slot.GetPrizeCard(SlotConf::CardCount, slot.result), 0u);
#else
  EXPECT_DEATH(slot.MarkBalls(SlotConf::BallSetSize + 1), "SlotConf::BallSetSize");
  EXPECT_DEATH(slot.MarkBalls(-1), "SlotConf::BallSetSize");
  EXPECT_DEATH(slot.GetPrizeCard(SlotConf::CardCount, slot.result), "GetPrizeCard");
#endif
}

// After every operation: what can be derived two ways agrees.
void ExpectInvariants(const Slot& s, std::int32_t creditBefore, std::int64_t inBefore,
                      std::int64_t outBefore) {
  ASSERT_EQ(static_cast<std::int64_t>(s.data.credit),
            creditBefore - (s.stats.creditIn - inBefore) + (s.stats.creditOut - outBefore));
  std::set<int> drawn(s.data.balls.begin(), s.data.balls.begin() + s.data.ballCount);
  ASSERT_EQ(drawn.size(), s.data.ballCount) << "no ball twice";
  for (int card = 0; card < 6; ++card) {
    CellMask expected = 0;
    for (int c = 0; c < cellCount; ++c) {
      if (drawn.count(s.data.card[card].numbers[c])) expected |= CellBit(c);
    }
    ASSERT_EQ(s.result.cards[card].maskMark, expected) << "marks are the cells of drawn balls";
  }
  ASSERT_GE(s.data.ballCount, 33u);
  ASSERT_LE(s.data.ballCount, 45u);
  if (s.data.state == SlotState::EXTRA) {
    ASSERT_GE(s.extraPrice, 4 * s.data.bet);
  }
}

// Slot.bonus follows the open cards' flags: set with a pending pick, recomputed by a pick, and
// left as it was by Play. expected is what those rules make of it.
void ExpectBonusFollowsTheFlags(const Slot& s, bool expected) {
  bool pending = false;
  for (int card = 0; card < SlotConf::CardCount; ++card) {
    const std::int32_t flag = s.bonusPrizeFlag[card];
    ASSERT_TRUE(flag >= 0 && flag <= 2) << card;
    if (card >= s.data.cardOpen) {
      ASSERT_EQ(flag, 0) << "a closed card earns no pick";
    }
    pending = pending || flag == 1;
    const std::int32_t won = s.bonusPrizeCard[card];
    if (flag == 2) {
      ASSERT_NE(std::find(SlotConf::bonusPrizeList.begin(), SlotConf::bonusPrizeList.end(),
                          static_cast<std::uint32_t>(won / s.data.bet)),
                SlotConf::bonusPrizeList.end())
          << "one door's prize, " << won;
    } else {
      ASSERT_EQ(won, 0) << "no prize without a pick";
    }
  }
  ASSERT_EQ(s.bonus, expected);
  if (pending) {
    ASSERT_TRUE(s.bonus) << "a pending pick always shows";
  }
}

TEST(HandInvariants, HoldOverManyRandomHands) {
  PcgRandom random(2024);
  ManualClock clock;
  MemoryPrefs prefs;
  CapturedLog log;
  Slot slot(random, clock, prefs, log);
  slot.tryInit();
  std::mt19937 choose(5);
  bool expectBonus = false;
  auto anyPending = [&] {
    for (int card = 0; card < slot.data.cardOpen; ++card) {
      if (slot.bonusPrizeFlag[card] == 1) return true;
    }
    return false;
  };
  std::int32_t credit = 0;
  std::int64_t in = 0, out = 0;
  std::array<int, 2> picks{};  // made in the extra offer, and after payment
  // Now and then makes the first pending pick, at a random door, in the offer or after payment.
  auto maybePick = [&] {
    if (!slot.bonus || choose() % 4 == 0) return;
    for (int card = 0; card < slot.data.cardOpen; ++card) {
      if (slot.bonusPrizeFlag[card] != 1) continue;
      ASSERT_EQ(slot.pickBonus(card, static_cast<std::int32_t>(choose() % 4)), 0);
      ++picks[slot.data.state == SlotState::BET ? 1 : 0];
      expectBonus = anyPending();
      ExpectBonusFollowsTheFlags(slot, expectBonus);
      ExpectInvariants(slot, credit, in, out);
      return;
    }
    ASSERT_EQ(slot.pickBonus(0, 0), Slot::NoPickOnCard) << "set by a pick never made";
  };
  for (int hand = 0; hand < 3000; ++hand) {
    slot.data.bet = static_cast<std::uint8_t>(1 + choose() % 10);
    slot.data.cardOpen = static_cast<std::uint8_t>(1 + choose() % 6);
    const std::int32_t credits[] = {500, 20000, 70000, 200000};
    slot.data.credit = credits[choose() % 4];
    if (hand % 500 == 0) slot.ShuffleCards();
    slot.debugMaskId = hand % 30 == 0 ? 1 : -1;  // a border now and then, for the picks
    credit = slot.data.credit;
    in = slot.stats.creditIn, out = slot.stats.creditOut;
    ASSERT_EQ(slot.Play(), 0);
    ExpectInvariants(slot, credit, in, out);
    expectBonus = expectBonus || anyPending();
    ExpectBonusFollowsTheFlags(slot, expectBonus);
    if (::testing::Test::HasFatalFailure()) return;
    while (slot.data.state == SlotState::EXTRA) {
      maybePick();
      if (choose() % 8 == 0) {
        ASSERT_EQ(slot.StopExtra(), 0);
      } else if (slot.BuyExtra() != 0) {
        ASSERT_LT(slot.data.credit + static_cast<std::int64_t>(slot.GetPrize(slot.result)),
                  slot.extraPrice);
        ASSERT_EQ(slot.StopExtra(), 0);
      }
      ExpectInvariants(slot, credit, in, out);
      expectBonus = expectBonus || anyPending();
      ExpectBonusFollowsTheFlags(slot, expectBonus);
      if (::testing::Test::HasFatalFailure()) return;
    }
    maybePick();
    maybePick();
    if (::testing::Test::HasFatalFailure()) return;
    log.lines.clear();
  }
  EXPECT_GT(picks[0], 10) << "picks in the extra offer";
  EXPECT_GT(picks[1], 10) << "picks after the hand was paid";
}

}  // namespace
