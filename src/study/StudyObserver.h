#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "sim/SimObserver.h"
#include "study/HandFigures.h"
#include "study/RtpSample.h"

// Gathers a run's per-hand figures around the engine's operations. A hand runs from its Play to
// the step that leaves the engine in BET; what it took is its price and its extra balls, what it
// paid is the credit it added over that span once the run's top-ups are taken out. It runs on
// every engine step, so it only adds to sums.
class StudyObserver final : public SimObserver {
 public:
  // hands: what the run is set to play, to space the batches and the curve samples.
  // progress, if given, receives the count of closed hands now and then.
  StudyObserver(std::int64_t hands, std::int32_t batchCount, std::int32_t curvePoints,
                std::atomic<std::int64_t>* progress = nullptr);

  void TopUp(std::int32_t amount) override;
  void Before(Op op, const Slot& slot) override;
  void After(Op op, const Slot& slot, std::int32_t rc) override;
  // The run is over. A hand it cut off during its extra balls counts what it took and what it
  // was paid so far (a jackpot); its patterns were never paid and count nowhere.
  void Finish(const Slot& slot);

  HandFigures figures;
  std::vector<RtpSample> batches;  // batchCount entries, hand i in batch i * batchCount / hands
  std::vector<RtpSample> curve;    // running totals after about every hands / curvePoints hands

 private:
  void Close(const Slot& slot, bool paidOut);

  // The hand in play.
  bool open = false;
  std::int64_t creditBefore = 0;  // before its Play
  std::int64_t topUps = 0;        // added by the run since
  std::int64_t cost = 0;
  std::int64_t extraCost = 0;
  std::int32_t extras = 0;
  std::int32_t price = 0;
  std::int32_t nextExtraPrice = 0;
  std::int64_t jackpot = 0;
  std::int64_t pending = 0;  // prize standing right after Play
  bool early = false;

  std::int64_t planned;
  std::int32_t curvePoints;
  std::int64_t curveStep = 1;  // index of the next curve sample, 1 to curvePoints
  std::int64_t nextCurveAt = 0;
  std::atomic<std::int64_t>* progress;
  std::int64_t unreported = 0;
};
