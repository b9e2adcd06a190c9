// Marking the drawn balls on the cards and evaluating the patterns.
#include <algorithm>
#include <cassert>
#include <string>

#include "engine/Slot.h"

namespace {

constexpr int patternCount = SlotConf::PatternCount;
constexpr int cardsPerWord = 4;  // a marking word holds four cards' cell masks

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

constexpr int patternSets = 1 << patternCount;

// By the set of complete (or one-short) patterns of a card: the subset that pays (or is good),
// that is, those with no earlier containing pattern in the same set.
constexpr std::array<std::uint16_t, patternSets> takesEffect = [] {
  std::array<std::uint16_t, patternSets> out{};
  for (int set = 0; set < patternSets; ++set) {
    for (int j = 0; j < patternCount; ++j) {
      const bool in = (set >> j & 1) != 0;
      if (in && (containedBy[j] & static_cast<std::uint32_t>(set)) == 0) {
        out[set] = static_cast<std::uint16_t>(out[set] | 1u << j);
      }
    }
  }
  return out;
}();

// What a set of patterns adds up to, so a card needs no loop over its patterns.
struct PatternSum {
  CellMask cells = 0;                   // union of the masks
  std::uint32_t prizeIds = 0;           // bit per prize id
  std::uint32_t units = 0;              // sum of prizeTable, per unit of bet
  std::uint64_t perId = 0;              // number of patterns per prize id, 8 bits a prize id
  std::array<CellMask, 5> cellsById{};  // union of the masks per prize id
};

constexpr std::array<PatternSum, patternSets> sums = [] {
  std::array<PatternSum, patternSets> out{};
  for (int set = 0; set < patternSets; ++set) {
    for (int j = 0; j < patternCount; ++j) {
      if ((set >> j & 1) == 0) continue;
      const std::uint32_t d = SlotConf::prizeMask[j][1];
      out[set].cells |= SlotConf::prizeMask[j][0];
      out[set].prizeIds |= 1u << d;
      out[set].units += SlotConf::prizeTable[d];
      out[set].perId += std::uint64_t{1} << (8 * d);
      out[set].cellsById[d] |= SlotConf::prizeMask[j][0];
    }
  }
  return out;
}();

static_assert(takesEffect[0b111111111] == 0b1, "a full card takes over every other pattern");
static_assert(takesEffect[0b101000000] == 0b101000000, "a row and the corners pay together");

// By a card's marked cells: the patterns that pay (bits 0 to 8) and the good ones (bits 16 to 24).
// One lookup instead of testing nine patterns on each card of each evaluation.
constexpr std::uint32_t goodShift = 16;
constexpr std::array<std::uint32_t, fullCardMask + 1> patternStates = [] {
  std::array<std::uint32_t, fullCardMask + 1> out{};
  for (std::uint32_t marked = 0; marked <= fullCardMask; ++marked) {
    std::uint32_t complete = 0;
    std::uint32_t oneShort = 0;
    for (int j = 0; j < patternCount; ++j) {
      const CellMask u = SlotConf::prizeMask[j][0] & ~marked;
      if (u == 0) complete |= 1u << j;
      if (u != 0 && (u & (u - 1)) == 0) oneShort |= 1u << j;  // one cell left
    }
    out[marked] = takesEffect[complete] | std::uint32_t{takesEffect[oneShort]} << goodShift;
  }
  return out;
}();

static_assert(patternStates[fullCardMask] == 0b1, "a full card pays only the full card");
static_assert(patternStates[0x7fff & ~CellBit(9)] == (0b1000 | 0b1u << goodShift),
              "top and bottom rows pay while the full card is one short");

void AddPerId(std::array<std::uint32_t, SlotConf::PrizeSlots>& counts, std::uint64_t perId) {
  for (std::size_t d = 0; d < SlotConf::prizeTable.size(); ++d) {
    counts[d] += static_cast<std::uint32_t>((perId >> (8 * d)) & 0xff);
  }
}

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
  for (int i = OpenCards(); i < SlotConf::CardCount; ++i) out.cards[i] = BingoCardResult{};
  SetMarks(count, out);
  CheckPrizes(out, true, canJack);
}

void Slot::SetMarks(std::int32_t count, SlotResult& out) const {
  assert(count >= 0 && count <= SlotConf::BallSetSize &&
         "marking: count is outside 0 to SlotConf::BallSetSize, the balls a hand's order holds; "
         "mark at most SlotData.ballCount balls");
  count = std::clamp(count, 0, SlotConf::BallSetSize);
  std::uint64_t low = 0;
  std::uint64_t high = 0;
  for (std::int32_t k = 0; k < count; ++k) {
    const auto& marks = numberMarks[data.balls[k]];
    low |= marks[0];
    high |= marks[1];
  }
  for (int i = 0; i < SlotConf::CardCount; ++i) {
    const std::uint64_t word = i < cardsPerWord ? low : high;
    out.cards[i].maskMark =
        static_cast<CellMask>((word >> (16 * (i % cardsPerWord))) & fullCardMask);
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
  std::uint64_t prizeCounts = 0;  // per prize id, 8 bits each: at most 6 cards x 2 patterns
  std::uint64_t goodCounts = 0;
  for (int i = 0; i < OpenCards(); ++i) {
    BingoCardResult& card = r.cards[i];
    const CellMask marked = card.maskMark;

    // A pattern pays (or is good) unless an earlier pattern containing it is complete (or good).
    const std::uint32_t state = patternStates[marked];
    const std::uint32_t paying = state & 0xffff;
    const std::uint32_t good = state >> goodShift;
    const PatternSum& p = sums[paying];
    const PatternSum& g = sums[good];
    card.maskPrize = p.cells;
    card.maskPrizeId = p.prizeIds;
    card.maskMaskId = paying;
    card.prize = p.units * bet;
    card.maskGood = g.cells & ~marked;
    card.maskGoodId = g.prizeIds;
    card.maskMaskGoodId = good;
    r.maskMaskId |= paying;
    prizeCounts += p.perId;
    for (std::size_t d = 0; d < g.cellsById.size(); ++d)
      r.maskPrizeGood[d] |= g.cellsById[d] & ~marked;
    if (extra && good != 0) {
      goodCounts += g.perId;
      r.goodTotal += g.units * bet;
      for (std::uint32_t bits = good; bits != 0; bits &= bits - 1) {
        const int j = std::countr_zero(bits);
        const CellMask cell = SlotConf::prizeMask[j][0] & ~marked;
        card.extraWin[std::countr_zero(cell)] +=
            SlotConf::prizeTable[SlotConf::prizeMask[j][1]] * bet;
      }
    }
    nextHandPrizeTotal += card.prize;
  }
  AddPerId(r.prizeCount, prizeCounts);
  AddPerId(r.goodCount, goodCounts);

  if (canJack) {
    std::uint32_t ids = 0;
    for (int i = 0; i < SlotConf::CardMax; ++i) ids |= r.cards[i].maskPrizeId;
    if ((ids & 1u) != 0) r.jackpot1 = 1;
  }
  return r;
}

std::uint32_t Slot::GetPrize(const SlotResult& r) const {
  std::uint32_t total = 0;
  for (int i = 0; i < SlotConf::CardCount; ++i) total += GetPrizeCard(i, r);
  return total;
}

std::uint32_t Slot::GetPrizeCard(std::int32_t card, const SlotResult& r) const {
  assert(card >= 0 && card < SlotConf::CardCount &&
         "GetPrizeCard: card is outside 0 to SlotConf::CardCount - 1; pass a card index");
  if (card < 0 || card >= SlotConf::CardCount) return 0;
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
