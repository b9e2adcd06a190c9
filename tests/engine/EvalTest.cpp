// Marking and pattern evaluation: hand-built marks, an exhaustive check against a plain model.
#include <gtest/gtest.h>

#include <bitset>

#include "EngineFixture.h"

namespace {

// The evaluation rules written the slow, obvious way, for one card.
struct ModelCard {
  // Three kinds of bit are in use: maskMaskId and maskMaskGoodId have one for each pattern,
  // maskPrizeId and maskGoodId one for each row of the prize table, maskPrize and maskGood one for
  // each cell. "Good" means one cell short.
  std::uint32_t maskMaskId = 0, maskMaskGoodId = 0, maskPrizeId = 0, maskGoodId = 0;
  CellMask maskPrize = 0, maskGood = 0;
  std::uint32_t prize = 0;
  std::array<std::uint32_t, 15> extraWin{};
};

// A pattern is dropped when an earlier one covers all its cells and lacks just as many. With every
// cell marked, the full card covers the rest at zero missing, so it alone pays.
ModelCard Model(CellMask marked, std::uint32_t bet) {
  ModelCard m;
  const auto& pm = SlotConf::prizeMask;
  auto unmarked = [&](int k) {
    return static_cast<int>(std::bitset<15>(pm[k][0] & ~marked).count());
  };
  // True when pattern j has no cell outside pattern k.
  auto contains = [&](int k, int j) { return (pm[j][0] & ~pm[k][0]) == 0; };
  for (int j = 0; j < 9; ++j) {
    const int u = unmarked(j);
    bool blocked = false;
    // Only earlier patterns can block, so the order of the pattern table is part of the rule: a
    // larger pattern has to stand before those it contains.
    for (int k = 0; k < j; ++k) blocked = blocked || (contains(k, j) && unmarked(k) == u);
    if (blocked || u > 1) continue;
    const std::uint32_t d = pm[j][1];
    if (u == 0) {
      m.maskMaskId |= 1u << j;
      m.maskPrizeId |= 1u << d;
      m.maskPrize |= pm[j][0];
      m.prize += SlotConf::prizeTable[d] * bet;
    } else {
      // With u at 1 this leaves a single bit, the cell still needed. The loop below turns it into
      // an index and adds, because several patterns may be waiting for the same cell.
      const CellMask cell = pm[j][0] & ~marked;
      m.maskMaskGoodId |= 1u << j;
      m.maskGoodId |= 1u << d;
      m.maskGood |= cell;
      for (int c = 0; c < 15; ++c) {
        if (cell == CellBit(c)) m.extraWin[c] += SlotConf::prizeTable[d] * bet;
      }
    }
  }
  return m;
}

class Eval : public ::testing::Test {
 protected:
  EngineFixture f;
  // MarkBalls(0) supplies a result with no marks, into which the wanted marks are written by hand,
  // so no deal or ball order matters. The bet has to be stored before CheckPrizes, which
  // multiplies the prizes by it.
  SlotResult Check(CellMask card0, bool extra = true, int bet = 1) {
    f.slot.data.bet = static_cast<std::uint8_t>(bet);
    SlotResult r = f.slot.MarkBalls(0);
    r.cards[0].maskMark = card0;
    f.slot.CheckPrizes(r, extra, true);
    return r;
  }
};

TEST_F(Eval, EveryMarkingOfACardMatchesThePlainRules) {
  // With one card open, the engine's total for the hand must equal the model's prize for that
  // card.
  f.slot.data.cardOpen = 1;
  // Fifteen cells give 32768 markings, and all of them are tried.
  for (CellMask marks = 0; marks <= fullCardMask; ++marks) {
    // A bet of 3 exposes a prize that is not multiplied; with a bet of 1 it would look right.
    const ModelCard m = Model(marks, 3);
    const SlotResult r = Check(marks, true, 3);
    const BingoCardResult& c = r.cards[0];
    ASSERT_EQ(c.maskMaskId, m.maskMaskId) << std::hex << marks;
    ASSERT_EQ(c.maskMaskGoodId, m.maskMaskGoodId) << std::hex << marks;
    ASSERT_EQ(c.maskPrizeId, m.maskPrizeId) << std::hex << marks;
    ASSERT_EQ(c.maskGoodId, m.maskGoodId) << std::hex << marks;
    ASSERT_EQ(c.maskPrize, m.maskPrize) << std::hex << marks;
    ASSERT_EQ(c.maskGood, m.maskGood) << std::hex << marks;
    ASSERT_EQ(c.prize, m.prize) << std::hex << marks;
    ASSERT_EQ(c.extraWin, m.extraWin) << std::hex << marks;
    ASSERT_EQ(f.slot.nextHandPrizeTotal, m.prize);
    // At most two patterns pay at once, and then one of them is the four corners.
    const int paying = std::popcount(c.maskMaskId);
    ASSERT_LE(paying, 2);
    if (paying == 2) {
      ASSERT_NE(c.maskMaskId & (1u << 8), 0u) << std::hex << marks;
    }
  }
}

struct MarkCase {
  const char* what;
  CellMask marks;
  std::uint32_t maskMaskId, maskMaskGoodId, prize;
  CellMask maskGood;
  int goodCell;  // cell whose extraWin is checked, or -1
  std::uint32_t extraWinThere;
};

TEST_F(Eval, HandBuiltCards) {
  // clang-format off
  const MarkCase cases[] = {
      {"full card pays only the full card", 0x7fff, 0x001, 0x000, 1500, 0, -1, 0},
      {"border takes over rows, two rows and corners", 0x7e3f, 0x002, 0x000, 0, 0, -1, 0},
      {"top and bottom rows, border one short at 9", 0x7d7f, 0x008, 0x002, 100, CellBit(9), 9, 0},
      {"full card one short hides the border", 0x7dff, 0x008, 0x001, 100, CellBit(9), 9, 1500},
      {"middle row and corners both pay", 0x47f1, 0x140, 0x000, 6, 0, -1, 0},
      {"one short of full: border counts, full card good", 0x7f7f, 0x002, 0x001, 0, CellBit(7), 7, 1500},
      {"nothing marked", 0x0000, 0x000, 0x000, 0, 0, -1, 0},
  };
  // clang-format on
  f.slot.data.cardOpen = 1;
  // The bet is 1 here, so prizes are the table's own figures. In 0x7d7f cells 7 and 9 are open:
  // the full card is two short and does not count, the border lacks only 9, and the top and bottom
  // rows pay 100. The extra win at 9 is 0 because the border itself pays 0.
  for (const MarkCase& c : cases) {
    const SlotResult r = Check(c.marks);
    const BingoCardResult& card = r.cards[0];
    EXPECT_EQ(card.maskMaskId, c.maskMaskId) << c.what;
    EXPECT_EQ(card.maskMaskGoodId, c.maskMaskGoodId) << c.what;
    EXPECT_EQ(card.prize, c.prize) << c.what;
    EXPECT_EQ(card.maskGood, c.maskGood) << c.what;
    // The rows with -1 have no cell to look up, and -1 must not reach the array as an index.
    if (c.goodCell >= 0) {
      EXPECT_EQ(card.extraWin[c.goodCell], c.extraWinThere) << c.what;
    }
    EXPECT_EQ(r.maskMaskId, c.maskMaskId) << c.what;
  }
}

TEST_F(Eval, TotalsOverCardsAndTheExtraFlag) {
  f.slot.data.cardOpen = 3;
  SlotResult r = f.slot.MarkBalls(0);
  // Cell 4 is the right end of the top row. Without it the border and the corners are one short as
  // well, but the full card, equally short, hides them.
  r.cards[0].maskMark = 0x7fff & ~CellBit(4);  // full card one short at 4
  r.cards[1].maskMark = 0x7fff & ~CellBit(4);  // the same on a second card
  r.cards[2].maskMark = 0x001f;                // top row
  r.cards[4].maskMark = 0x7fff;                // closed: ignored
  f.slot.CheckPrizes(r, true, true);
  EXPECT_EQ(r.goodCount[0], 2u);
  EXPECT_EQ(r.prizeCount[2], 2u) << "middle and bottom rows are complete on cards 0 and 1";
  EXPECT_EQ(r.prizeCount[3], 1u);
  EXPECT_EQ(r.prizeCount[0], 0u) << "card 4 is closed";
  EXPECT_EQ(r.maskPrizeGood[0], CellBit(4)) << "cells of all cards in one mask";
  // Two full cards each wait for cell 4 at 1500.
  EXPECT_EQ(r.goodTotal, 3000u);
  EXPECT_EQ(r.jackpot1, 0u);
  EXPECT_EQ(r.cards[4].prize, 0u);
  EXPECT_EQ(r.cards[4].maskMark, 0x7fffu);
  // 100 for the two complete rows on each of cards 0 and 1, and 4 for the top row on card 2.
  EXPECT_EQ(f.slot.nextHandPrizeTotal, 204u);

  // Without the extra-phase figures the near-wins are still marked but not counted or valued.
  f.slot.CheckPrizes(r, false, false);
  // The same result is evaluated again, so a zero here shows that the earlier count was cleared
  // and not merely left unset.
  EXPECT_EQ(r.goodCount[0], 0u);
  EXPECT_EQ(r.goodTotal, 0u);
  EXPECT_EQ(r.cards[0].extraWin[4], 1500u) << "extraWin is only cleared by an extra evaluation";
  EXPECT_EQ(r.cards[0].maskGood, CellBit(4));
  EXPECT_EQ(r.cards[0].maskMaskGoodId, 1u);
  EXPECT_EQ(r.maskPrizeGood[0], CellBit(4));
}

TEST_F(Eval, JackpotOnlyOnTheFirstFourCards) {
  // cardOpen is left as the fixture starts it. The test needs all six cards open, since a closed
  // card would show no prize of 1500.
  for (int card = 0; card < 6; ++card) {
    SlotResult r = f.slot.MarkBalls(0);
    r.cards[card].maskMark = fullCardMask;
    f.slot.CheckPrizes(r, true, true);
    EXPECT_EQ(r.jackpot1, card < SlotConf::CardMax ? 1u : 0u) << "card " << card;
    EXPECT_EQ(r.cards[card].prize, 1500u);
    // Run on the same result, so the flag set by the call above must be taken back.
    f.slot.CheckPrizes(r, true, false);
    EXPECT_EQ(r.jackpot1, 0u) << "no jackpot check asked";
  }
}

TEST_F(Eval, MarkingFollowsTheBallOrderOnBothCardsOfANumber) {
  // In the unshuffled deal, number 1 is card 0's own number and card 1's borrowed one.
  const auto& ref = f.slot.cardReference[1];
  ASSERT_GE(ref[2], 0) << "number 1 is shared in the unshuffled deal";
  // OrderBalls changes the ball set only; ShuffleBalls then carries it into the hand's draw order.
  // The scripted source leaves that order alone, so 1 is the first ball.
  f.OrderBalls({1});
  f.slot.ShuffleBalls();
  SlotResult r = f.slot.MarkBalls(1);
  EXPECT_EQ(r.cards[ref[0]].maskMark, CellBit(ref[1]));
  EXPECT_EQ(r.cards[ref[2]].maskMark, CellBit(ref[3]));
  EXPECT_EQ(f.slot.MarkBalls(0).cards[ref[0]].maskMark, 0u);
  // All 60 balls mark all 90 cells.
  r = f.slot.MarkBalls(60);
  for (const BingoCardResult& c : r.cards) EXPECT_EQ(c.maskMark, fullCardMask);
}

TEST_F(Eval, PrizeIncludesEachCardsBonusOnce) {
  SlotResult r = f.slot.MarkBalls(0);
  r.cards[0].maskMark = 0x001f;
  f.slot.CheckPrizes(r, true, false);
  // Card 2 has no marks, so its 800 can come from the bonus alone, while card 0 keeps the 4 of its
  // top row.
  f.slot.bonusPrizeCard[2] = 800;
  EXPECT_EQ(f.slot.GetPrizeCard(0, r), 4u);
  EXPECT_EQ(f.slot.GetPrizeCard(2, r), 800u);
  // Evaluating again must not add the bonus a second time: the total stays 4 + 800.
  f.slot.CheckPrizes(r, true, false);
  EXPECT_EQ(f.slot.GetPrize(r), 804u);
}

TEST_F(Eval, BitHelpers) {
  EXPECT_EQ(Slot::BitCount(0), 0);
  // A negative number counts by its bit pattern, and -1 has all 32 bits set.
  EXPECT_EQ(Slot::BitCount(-1), 32);
  EXPECT_EQ(Slot::BitCount(0x7e3f), 12);

  Slot::printBinary(f.log, "m", 0x001f);
  Slot::printBinary(f.log, "corners", 0x4411);
  ASSERT_EQ(f.log.lines.size(), 2u);
  // Digits run from cell 0 on the left to cell 14, the reverse of how a binary number is usually
  // written. So 0x001f, the top row, starts with its five ones.
  EXPECT_EQ(f.log.lines[0], "m 111110000000000");
  EXPECT_EQ(f.log.lines[1], "corners 100010000010001");

  struct {
    std::int32_t start;
    CellMask mask;
    std::int32_t cell;
  } const picks[] = {
      {5, 0, 0},           // no cell: 0
      {0, CellBit(9), 9},  // one cell: always it
      {14, CellBit(9), 9},
      {13, CellBit(2) | CellBit(14), 14},  // first set cell at or after the start
      {14, CellBit(2) | CellBit(3), 2},    // wrapping from 14 to 0
  };
  for (const auto& p : picks) {
    // The scripted source returns this number as the place where the search starts. Replacing the
    // whole script drops a start that the row before may have left unused.
    f.random.script = {p.start};
    EXPECT_EQ(f.slot.RandBit(p.mask), p.cell) << p.start << " " << p.mask;
  }
}

}  // namespace
