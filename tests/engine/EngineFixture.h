#pragma once

#include <algorithm>
#include <deque>
#include <numeric>
#include <span>
#include <vector>

#include "engine/Slot.h"
#include "platform/services/CapturedLog.h"
#include "platform/services/ManualClock.h"
#include "platform/services/MemoryPrefs.h"

// A random source that never shuffles (every shuffle leaves its list in order) and answers
// other draws from a script, then with m - 1: "no" to every percent chance below 100.
class ScriptedRandom final : public RandomSource {
 public:
  std::int32_t Range(std::int32_t a, std::int32_t b) override {
    ++draws;
    if (!script.empty()) {
      const std::int32_t v = script.front();
      script.pop_front();
      return a + v;
    }
    return b - 1;
  }
  void BelowMany(std::int32_t m, std::span<std::int32_t> out) override {
    draws += static_cast<int>(out.size());
    if (m == 60) ++ballShuffles;
    std::iota(out.begin(), out.end(), 0);
    if (!shuffles.empty()) {
      std::copy_n(shuffles.front().begin(), out.size(), out.begin());
      shuffles.pop_front();
    }
  }
  std::deque<std::int32_t> script;                 // answers to single draws, in order
  std::deque<std::vector<std::int32_t>> shuffles;  // answers to batches of draws, in order
  int draws = 0;
  int ballShuffles = 0;
};

// An engine on scripted draws and an in-memory store. With unshuffled dealing the cards are
// known: column c of card b holds 18c + 2b + 1 and 18c + 2b + 2 plus one shared number.
struct EngineFixture {
  ScriptedRandom random;
  ManualClock clock;
  MemoryPrefs prefs;
  CapturedLog log;
  Slot slot{random, clock, prefs, log};

  EngineFixture() { slot.tryInit(); }

  // The next hand draws these numbers first, in this order, then the rest of the ball set.
  void OrderBalls(const std::vector<int>& first) {
    std::vector<std::uint8_t> order;
    for (int n : first) order.push_back(static_cast<std::uint8_t>(n));
    for (std::uint8_t n : slot.ballsToUse) {
      if (std::find(order.begin(), order.end(), n) == order.end()) order.push_back(n);
    }
    std::copy(order.begin(), order.end(), slot.ballsToUse.begin());
  }

  // The numbers in the given cells of a card.
  std::vector<int> Numbers(int card, CellMask cells) const {
    std::vector<int> out;
    for (int c = 0; c < cellCount; ++c) {
      if ((cells & CellBit(c)) != 0) out.push_back(slot.data.card[card].numbers[c]);
    }
    return out;
  }

  // Ball set numbers on none of the open cards: fillers that mark nothing.
  std::vector<int> Blanks() const {
    std::vector<int> out;
    for (std::uint8_t n : slot.ballsToUse) {
      const auto& ref = slot.cardReference[n];
      if ((ref[0] < 0 || ref[0] >= slot.data.cardOpen) &&
          (ref[2] < 0 || ref[2] >= slot.data.cardOpen)) {
        out.push_back(n);
      }
    }
    return out;
  }
};
