/*
 * Turns engine steps into per-hand sums. Before notes prices and credit as they stand ahead of a
 * step, After books the step if it succeeded, and Close settles a finished hand into the totals,
 * its batch and the curve. Before and After must come in pairs around a step; Finish comes after
 * the last one, to settle a cut-off hand and report the remaining count.
 */
#include "study/StudyObserver.h"

#include <algorithm>

#include "engine/Slot.h"

namespace {
constexpr std::int64_t progressEvery = 4096;  // hands between two progress reports

// Hand count after which curve sample k of points is taken: evenly spaced, the last at hands.
std::int64_t CurveAt(std::int64_t k, std::int64_t hands, std::int64_t points) {
  // Rounds up: 10 hands and 4 points give samples after hands 3, 5, 8 and 10.
  return (k * hands + points - 1) / points;
}
}  // namespace

StudyObserver::StudyObserver(std::int64_t hands, std::int32_t batchCount, std::int32_t curvePoints,
                             std::atomic<std::int64_t>* progress)
    : batches(static_cast<std::size_t>(std::max(batchCount, 1))),
      planned(std::max<std::int64_t>(hands, 1)),
      curvePoints(curvePoints),
      progress(progress) {
  if (curvePoints > 0) {
    curve.reserve(static_cast<std::size_t>(curvePoints) + 1);
    nextCurveAt = CurveAt(1, planned, curvePoints);
  }
}

void StudyObserver::TopUp(std::int32_t amount) {
  // Credit added between hands is already in creditBefore at the next Play, so it must not be
  // taken out again.
  if (open) topUps += amount;
}

void StudyObserver::Before(Op op, const Slot& slot) {
  switch (op) {
    case Op::Play:
      price = slot.GetPrice();
      creditBefore = slot.data.credit;
      break;
    case Op::BuyExtra:
      nextExtraPrice = slot.extraPrice;
      break;
    case Op::StopExtra:
      break;
  }
}

void StudyObserver::After(Op op, const Slot& slot, std::int32_t rc) {
  if (rc != 0) return;
  switch (op) {
    case Op::Play:
      open = true;
      topUps = 0;
      cost = price;
      extraCost = 0;
      extras = 0;
      jackpot = slot.result.jackpot1;
      early = slot.nextHandPrizeTotal != 0 || jackpot != 0;
      pending = slot.GetPrize(slot.result);
      break;
    case Op::BuyExtra:
      ++extras;
      cost += nextExtraPrice;
      extraCost += nextExtraPrice;
      break;
    case Op::StopExtra:
      break;
  }
  // Tested after the switch, so a Play that already ends in BET opens and closes its hand in one
  // call.
  if (open && slot.data.state == SlotState::BET) Close(slot, true);
}

void StudyObserver::Finish(const Slot& slot) {
  if (open) Close(slot, false);
  if (curvePoints > 0 && figures.hands > 0 &&
      (curve.empty() || curve.back().hands != figures.hands)) {
    curve.push_back({figures.hands, figures.taken, figures.paid});
  }
  if (progress != nullptr && unreported > 0)
    progress->fetch_add(unreported, std::memory_order_relaxed);
  unreported = 0;
}

void StudyObserver::Close(const Slot& slot, bool paidOut) {
  open = false;
  // Example: 1000 before, price 40, one extra ball at 10, a top-up of 100 and 1130 at the end give
  // 1130 - 1000 + 50 - 100 = 80 paid.
  const std::int64_t paid = slot.data.credit - creditBefore + cost - topUps;
  const std::int64_t index = figures.hands;
  HandFigures& f = figures;
  f.hands += 1;
  f.taken += cost;
  f.paid += paid;
  if (paid > 0) {
    f.payingHands += 1;
    if (early) f.earlyHands += 1;
  }
  if (extras > 0) {
    f.extraHands += 1;
    f.extraBalls += extras;
    f.extraCost += extraCost;
    // Leaves out the jackpot and the prize standing after Play, which the hand had without its
    // extra balls.
    if (paidOut) f.extraGain += paid - jackpot - pending;
  }
  if (paidOut) {
    for (std::size_t d = 0; d < HandFigures::prizeIds; ++d) {
      const std::int64_t count = slot.result.prizeCount[d];
      f.prizeCount[d] += count;
      f.prizeCredit[d] += count * SlotConf::prizeTable[d] * slot.data.bet;
    }
  }
  if (jackpot != 0) {
    f.jackpots += 1;
    f.jackpotCredit += jackpot;
  }
  for (int card = 0; card < SlotConf::CardCount; ++card) {
    if (slot.bonusPrizeFlag[card] != 2) continue;
    f.bonusPicks += 1;
    f.bonusCredit += slot.bonusPrizeCard[card];
  }
  const std::int64_t net = paid - cost;
  f.netSum += net;
  f.netSquares += static_cast<double>(net) * static_cast<double>(net);
  f.largestWin = std::max(f.largestWin, paid);

  // index counts from zero: 10 planned hands in 4 batches put hands 0 to 2 in batch 0 and hand 9
  // in batch 3. The cap keeps hands beyond the plan in the last batch.
  const std::size_t b = static_cast<std::size_t>(
      std::min<std::int64_t>(index * static_cast<std::int64_t>(batches.size()) / planned,
                             static_cast<std::int64_t>(batches.size()) - 1));
  batches[b].hands += 1;
  batches[b].taken += cost;
  batches[b].paid += paid;

  if (curvePoints > 0 && f.hands >= nextCurveAt) {
    curve.push_back({f.hands, f.taken, f.paid});
    // With more points than hands, targets repeat: 3 hands and 6 points give 1, 1, 2, 2, 3, 3. The
    // loop steps past the repeats.
    while (nextCurveAt <= f.hands && curveStep <= curvePoints) {
      nextCurveAt = CurveAt(++curveStep, planned, curvePoints);
    }
  }
  if (progress != nullptr && ++unreported == progressEvery) {
    // Reporting in blocks spares the shared counter a write per hand; relaxed order is enough for
    // a bare count.
    progress->fetch_add(unreported, std::memory_order_relaxed);
    unreported = 0;
  }
}
