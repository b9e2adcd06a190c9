// Marking the drawn balls on the cards and evaluating the patterns.
#include <string>

#include "engine/Slot.h"

namespace {

constexpr int patternCount = static_cast<int>(SlotConf::prizeMask.size());

// Per pattern j: bit k set for every earlier pattern k whose mask contains pattern j's mask.
// An earlier containing pattern that is also complete (or also one short) takes over from j.
constexpr std::array<std::uint32_t, patternCount> containedBy = [] {
  std::array<std::uint32_t, patternCount> out{};
  for (int j = 0; j < patternCount; ++j) {
    for (int k = 0; k < j; ++k) {
      if ((SlotConf::prizeMask[j][0] & ~SlotConf::prizeMask[k][0]) == 0) out[j] |= 1u << k;
    }
  }
  return out;
}();

static_assert(containedBy[1] == 0b1, "the border lies inside the full card");
static_assert(containedBy[5] == 0b1111, "the bottom row lies inside patterns 0 to 3");
static_assert(containedBy[8] == 0b1011, "the corners lie inside the full card, border and 3");

}  // namespace

SlotResult Slot::MarkBalls(std::int32_t count) const {
  SlotResult out;
  MarkBallsInto(count, out);
  return out;
}

void Slot::MarkBallsInto(std::int32_t count, SlotResult& out) const {
  out = SlotResult{};
  SetMarks(count, out);
}

void Slot::Evaluate(std::int32_t count, bool canJack, SlotResult& out) {
  // An extra-phase evaluation resets every field of the open cards, extraWin of all cards and
  // all totals; only the closed cards' other fields need clearing here.
  for (int i = data.cardOpen; i < 6; ++i) out.cards[i] = BingoCardResult{};
  SetMarks(count, out);
  CheckPrizes(out, true, canJack);
}

void Slot::SetMarks(std::int32_t count, SlotResult& out) const {
  std::uint64_t low = 0;
  std::uint64_t high = 0;
  for (std::int32_t k = 0; k < count; ++k) {
    const auto& marks = numberMarks[data.balls[k]];
    low |= marks[0];
    high |= marks[1];
  }
  for (int i = 0; i < 6; ++i) {
    const std::uint64_t word = i < 4 ? low : high;
    out.cards[i].maskMark = static_cast<CellMask>((word >> (16 * (i % 4))) & fullCardMask);
  }
}

SlotResult& Slot::CheckPrizes(SlotResult& r, bool extra, bool canJack) {
  r.maskMaskId = 0;
  r.goodTotal = 0;
  r.jackpot1 = 0;
  nextHandPrizeTotal = 0;
  r.maskPrizeGood.fill(0);
  r.goodCount.fill(0);
  r.prizeCount.fill(0);
  if (extra) {
    for (BingoCardResult& card : r.cards) card.extraWin.fill(0);
  }

  const std::uint32_t bet = data.bet;
  for (int i = 0; i < data.cardOpen && i < 6; ++i) {
    BingoCardResult& card = r.cards[i];
    const CellMask marked = card.maskMark;

    std::array<CellMask, patternCount> unmarked{};
    std::uint32_t complete = 0;
    std::uint32_t oneShort = 0;
#pragma GCC unroll 9
    for (int j = 0; j < patternCount; ++j) {
      const CellMask u = SlotConf::prizeMask[j][0] & ~marked;
      unmarked[j] = u;
      complete |= static_cast<std::uint32_t>(u == 0) << j;
      oneShort |= static_cast<std::uint32_t>(u != 0 && (u & (u - 1)) == 0) << j;  // one cell left
    }

    // A pattern pays (or is good) unless an earlier pattern containing it is complete (or good).
    CellMask maskPrize = 0;
    std::uint32_t maskPrizeId = 0;
    std::uint32_t maskMaskId = 0;
    std::uint32_t prize = 0;
    for (std::uint32_t bits = complete; bits != 0; bits &= bits - 1) {
      const int j = std::countr_zero(bits);
      if ((containedBy[j] & complete) != 0) continue;
      const std::uint32_t d = SlotConf::prizeMask[j][1];
      maskPrize |= SlotConf::prizeMask[j][0];
      maskPrizeId |= 1u << d;
      maskMaskId |= 1u << j;
      prize += SlotConf::prizeTable[d] * bet;
      r.prizeCount[d] += 1;
    }
    CellMask maskGood = 0;
    std::uint32_t maskGoodId = 0;
    std::uint32_t maskMaskGoodId = 0;
    for (std::uint32_t bits = oneShort; bits != 0; bits &= bits - 1) {
      const int j = std::countr_zero(bits);
      if ((containedBy[j] & oneShort) != 0) continue;
      const std::uint32_t d = SlotConf::prizeMask[j][1];
      maskGood |= unmarked[j];
      r.maskPrizeGood[d] |= unmarked[j];
      maskGoodId |= 1u << d;
      maskMaskGoodId |= 1u << j;
      if (extra) {
        const std::uint32_t pay = SlotConf::prizeTable[d] * bet;
        r.goodCount[d] += 1;
        card.extraWin[std::countr_zero(unmarked[j])] += pay;
        r.goodTotal += pay;
      }
    }
    card.maskGood = maskGood;
    card.maskGoodId = maskGoodId;
    card.maskPrize = maskPrize;
    card.maskMaskId = maskMaskId;
    card.maskPrizeId = maskPrizeId;
    card.prize = prize;
    card.maskMaskGoodId = maskMaskGoodId;
    r.maskMaskId |= maskMaskId;
    nextHandPrizeTotal += card.prize;
  }

  if (canJack) {
    std::uint32_t ids = 0;
    for (int i = 0; i < SlotConf::CardMax; ++i) ids |= r.cards[i].maskPrizeId;
    if ((ids & 1u) != 0) r.jackpot1 = 1;
  }
  return r;
}

std::uint32_t Slot::GetPrize(const SlotResult& r) const {
  std::uint32_t total = 0;
  for (int i = 0; i < 6; ++i) total += GetPrizeCard(i, r);
  return total;
}

std::uint32_t Slot::GetPrizeCard(std::int32_t card, const SlotResult& r) const {
  return r.cards[card].prize + static_cast<std::uint32_t>(bonusPrizeCard[card]);
}

std::int32_t Slot::BitCount(std::int32_t i) {
  return std::popcount(static_cast<std::uint32_t>(i));
}

std::int32_t Slot::RandBit(std::uint32_t mask) {
  const std::int32_t a = random.Below(cellCount);
  for (std::int32_t offset = 0; offset < cellCount; ++offset) {
    const std::int32_t c = (a + offset) % cellCount;
    if ((mask & CellBit(c)) != 0) return c;
  }
  return 0;
}

void Slot::printBinary(LogSink& out, std::string_view label, std::uint32_t mask) {
  std::string line(label);
  line += ' ';
  for (int c = 0; c < cellCount; ++c) line += (mask & CellBit(c)) != 0 ? '1' : '0';
  out.Line(line);
}
