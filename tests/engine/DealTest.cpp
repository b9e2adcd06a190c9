// Dealing: the ball set, the cards and the reverse index, over many seeded deals.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "EngineFixture.h"
#include "platform/services/PcgRandom.h"

namespace {

// Everything a deal promises, checked from the outside.
void ExpectSoundDeal(const Slot& slot) {
  // A set drops duplicates, so a size of 60 proves that all 60 balls differ.
  std::set<int> ballSet(slot.ballsToUse.begin(), slot.ballsToUse.end());
  ASSERT_EQ(ballSet.size(), 60u);
  for (int i = 0; i < 60; ++i) {
    // The ball set is stored in blocks of 12 for each column. Index 25 gives c = 2, so its number
    // must lie from 37 to 54.
    const int c = i / 12;
    ASSERT_GE(slot.ballsToUse[i], 18 * c + 1);
    ASSERT_LE(slot.ballsToUse[i], 18 * c + 18);
  }

  std::map<int, int> cardsHolding;
  for (int b = 0; b < 6; ++b) {
    const auto& n = slot.data.card[b].numbers;
    for (int c = 0; c < 5; ++c) {
      // Cells run row by row, five to a row, so c, c + 5 and c + 10 are one column from top to
      // bottom. Strict order also rules out a repeat within the column.
      ASSERT_LT(n[c], n[c + 5]) << "card " << b << " column " << c;
      ASSERT_LT(n[c + 5], n[c + 10]) << "card " << b << " column " << c;
      for (int row = 0; row < 3; ++row) {
        const int v = n[c + 5 * row];
        ASSERT_TRUE(ballSet.count(v)) << v << " is not drawable";
        ASSERT_EQ((v - 1) / 18, c) << v << " outside its column range";
        ++cardsHolding[v];
      }
    }
  }
  int onTwo = 0;
  for (int v : ballSet) {
    ASSERT_GE(cardsHolding[v], 1) << v << " is on no card";
    ASSERT_LE(cardsHolding[v], 2) << v;
    onTwo += cardsHolding[v] == 2;
  }
  // Six cards of 15 cells make 90 places for 60 numbers. With each number on one or two cards,
  // exactly 30 must be on two.
  EXPECT_EQ(onTwo, 30);

  for (int v = 0; v <= 90; ++v) {
    // An entry holds two pairs of card and cell, with -1 where there is none. The loop includes 0
    // and the undrawn numbers, so entries left over from an earlier deal would show up.
    const auto& ref = slot.cardReference[v];
    if (!ballSet.count(v)) {
      ASSERT_EQ(ref, (std::array<std::int32_t, 4>{-1, -1, -1, -1})) << v;
      continue;
    }
    ASSERT_GE(ref[0], 0);
    ASSERT_EQ(slot.data.card[ref[0]].numbers[ref[1]], v);
    if (cardsHolding[v] == 2) {
      ASSERT_GT(ref[2], ref[0]) << "the first pair names the lower card";
      ASSERT_EQ(slot.data.card[ref[2]].numbers[ref[3]], v);
    } else {
      ASSERT_EQ(ref[2], -1);
    }
  }
}

// An engine on real seeded draws, started.
struct SeededEngine {
  // The services stand before the slot because members are built in declaration order and the slot
  // is built from them.
  PcgRandom random;
  ManualClock clock;
  MemoryPrefs prefs;
  CapturedLog log;
  Slot slot{random, clock, prefs, log};
  explicit SeededEngine(std::uint64_t seed) : random(seed) { slot.tryInit(); }
};

TEST(Deal, ManySeededDealsKeepTheirShape) {
  for (std::uint64_t seed = 1; seed <= 400; ++seed) {
    SeededEngine e(seed);
    Slot& slot = e.slot;
    slot.data.cardOpen = 2;  // dealing ignores the open cards
    slot.ShuffleCards();
    SCOPED_TRACE(seed);
    ExpectSoundDeal(slot);
    // A failed ASSERT leaves only the helper, so the test itself has to stop here or it would go
    // on with a broken deal.
    if (HasFatalFailure()) return;

    slot.ShuffleBalls();
    // Sorting works on copies; the engine's own order stays as dealt.
    std::array<std::uint8_t, 60> a = slot.data.balls, b = slot.ballsToUse;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    ASSERT_EQ(a, b) << "the ball order is a permutation of the ball set";
  }
}

TEST(Deal, SameSeedSameDeal) {
  auto deal = [](std::uint64_t seed) {
    SeededEngine e(seed);
    return std::make_pair(e.slot.data.card[5].numbers, e.slot.data.balls);
  };
  EXPECT_EQ(deal(11), deal(11));
  EXPECT_NE(deal(11), deal(12));
}

// Draws for one shuffle pass that turn 1..n (in order) into target.
std::vector<std::int32_t> SwapsFor(std::vector<int> target) {
  // The target must be a permutation of 1..n, or the find ends past the list. Each step swaps the
  // wanted number into place k and records where it stood. For {3, 1, 2}, step 0 finds 3 at index
  // 2 and leaves {3, 2, 1}, step 1 finds 1 at index 2, and the last entry stays put: the draws are
  // 2, 2, 2.
  std::vector<int> work(target.size());
  std::iota(work.begin(), work.end(), 1);
  std::vector<std::int32_t> draws;
  for (std::size_t k = 0; k < target.size(); ++k) {
    const auto at = std::find(work.begin(), work.end(), target[k]) - work.begin();
    draws.push_back(static_cast<std::int32_t>(at));
    std::swap(work[k], work[static_cast<std::size_t>(at)]);
  }
  return draws;
}

TEST(Deal, ACardLeftWithOnlyItsOwnSharedNumbersTradesWithTheFirstEarlierCard) {
  // Column 0: shared numbers 1 to 6. Cards 0 to 3 borrow 1, 2, 3 and 4, which leaves card 4
  // (own 5 and 6) nothing but its own numbers. It takes card 0's 1; card 0 takes 5 instead.
  EngineFixture f;
  // Draws 0 to 17 swap each entry with itself, so the first pass keeps its order. The second sets
  // who owns what: cards 0 to 5 own 7 and 8, 9 and 10, 11 and 12, 1 and 2, 5 and 6, 3 and 4.
  std::vector<std::int32_t> first(18);
  std::iota(first.begin(), first.end(), 0);
  f.random.shuffles = {first, SwapsFor({7, 8, 9, 10, 11, 12, 1, 2, 5, 6, 3, 4})};
  f.slot.ShuffleCards();

  auto column0 = [&](int b) {
    const auto& n = f.slot.data.card[b].numbers;
    return std::array<int, 3>{n[0], n[5], n[10]};
  };
  EXPECT_EQ(column0(0), (std::array<int, 3>{5, 7, 8}));
  EXPECT_EQ(column0(1), (std::array<int, 3>{2, 9, 10}));
  EXPECT_EQ(column0(2), (std::array<int, 3>{3, 11, 12}));
  EXPECT_EQ(column0(3), (std::array<int, 3>{1, 2, 4}));
  EXPECT_EQ(column0(4), (std::array<int, 3>{1, 5, 6}));
  EXPECT_EQ(column0(5), (std::array<int, 3>{3, 4, 6}));
  // The trade must also leave the reverse index and the counts of shared numbers right, for the
  // other columns too.
  ExpectSoundDeal(f.slot);
}

}  // namespace
