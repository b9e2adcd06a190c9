// Hand preparation: the ball order of a hand, prize removal and the developer pattern.
#include <cstdio>

#include "engine/Slot.h"

namespace {
constexpr int maxDebugAttempts = 20000;
constexpr int jackpotWindow = SlotConf::JackpotBalls;
constexpr int moveSpan = 9;     // a removed number lands on one of the 9 balls after the window
constexpr int debugBalls = 15;  // the debug line shows the 15 balls after the main balls
static_assert(jackpotWindow + moveSpan <= SlotConf::BallsMax,
              "a removed number lands on a ball of the hand, 31 to 39");
}  // namespace

void Slot::NextHand() {
  for (int attempt = 0;; ++attempt) {
    ShuffleBalls();
    Evaluate(SlotConf::MainBalls, true, result);
    if (nextHandPrizeTotal != 0) {
      // One removal per attempt; whatever the second evaluation finds stands. When nothing
      // moved, evaluating the same balls again would give the same result.
      ballsMoved = false;
      PrizeMove();
      if (ballsMoved) Evaluate(SlotConf::MainBalls, true, result);
    }
    if (debugMaskId < 0) break;
    const bool matched = checkDebug();
    if (attempt >= maxDebugAttempts || matched) break;
  }

  for (int j = 0; j < OpenCards(); ++j) {
    if ((result.cards[j].maskMaskId & 0b10u) != 0) {
      bonusPrizeFlag[j] = 1;
      bonus = true;
    }
  }

  // The jackpot is decided on the first 30 balls; this also leaves nextHandPrizeTotal at the
  // prize total of those 30 balls.
  Evaluate(jackpotWindow, true, windowResult);
  result.jackpot1 = windowResult.jackpot1;
}

void Slot::PrizeMove() {
  for (int card = 0; card < OpenCards(); ++card) {
    if (result.cards[card].prize > 0) PrizeMove(card);
  }
}

void Slot::PrizeMove(std::int32_t card) {
  for (int p = 0; p < static_cast<int>(SlotConf::removeFactorMask.size()); ++p) {
    if ((result.cards[card].maskMaskId & (1u << p)) == 0) continue;
    std::int32_t f = static_cast<std::int32_t>(SlotConf::removeFactorMask[p]);
    if (f == 0) continue;
    // Single precision, truncated: 96 becomes 115 above 50000 credits and 134 above 100000.
    if (data.credit > 100000) {
      f = static_cast<std::int32_t>(static_cast<float>(f) * 1.4f);
    } else if (data.credit > 50000) {
      f = static_cast<std::int32_t>(static_cast<float>(f) * 1.2f);
    }
    if (random.Below(100) >= f) continue;

    // Break the pattern inside the jackpot window: one of its numbers goes to ball 31 to 39.
    const std::int32_t cell = RandBit(SlotConf::prizeMask[p][0]);
    const std::uint8_t n = data.card[card].numbers[cell];
    for (int k = 0; k < jackpotWindow; ++k) {
      if (data.balls[k] != n) continue;
      const std::int32_t t = jackpotWindow + random.Below(moveSpan);
      data.balls[k] = data.balls[t];
      data.balls[t] = n;
      ballsMoved = true;
      break;
    }
    return;
  }
}

bool Slot::checkDebug() const {
  for (const BingoCardResult& card : result.cards) {
    if ((card.maskMaskId & (1u << debugMaskId)) != 0) return true;
  }
  return false;
}

void Slot::DebugChanged(std::int32_t pos) {
  if (!log.Enabled()) return;
  char line[8 + debugBalls * 3 + 8];
  int used = std::snprintf(line, sizeof line, "Debug(%02d)", pos);
  for (int k = SlotConf::MainBalls;
       k < SlotConf::MainBalls + debugBalls && used > 0 && used < static_cast<int>(sizeof line);
       ++k) {
    used += std::snprintf(line + used, sizeof line - static_cast<std::size_t>(used), "%02d ",
                          data.balls[k]);
  }
  log.Line(line);
}
