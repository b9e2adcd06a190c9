// The engine's hot paths: one simulated hand, and one marking with its evaluation.
#include <benchmark/benchmark.h>

#include "engine/Slot.h"
#include "platform/services/MemoryPrefs.h"
#include "platform/services/NullLog.h"
#include "platform/services/PcgRandom.h"
#include "platform/services/SystemClock.h"

namespace {

struct Engine {
  PcgRandom random{7};
  SystemClock clock;
  MemoryPrefs prefs;
  NullLog log;
  Slot slot{random, clock, prefs, log};
  Engine() {
    slot.tryInit();
    slot.SetSimulator(true);
  }
};

// Play, then every extra ball offered, as the simulator does; credit topped up outside the hand.
void BM_SimulatedHand(benchmark::State& state) {
  Engine e;
  for (auto _ : state) {
    if (e.slot.data.credit < 10000) e.slot.data.credit += 10000;
    e.slot.Play();
    while (e.slot.data.state == SlotState::EXTRA) {
      if (e.slot.data.credit < 10000) e.slot.data.credit += 10000;
      e.slot.BuyExtra();
    }
  }
  benchmark::DoNotOptimize(e.slot.stats.creditOut);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SimulatedHand);

void BM_MarkAndCheck(benchmark::State& state) {
  Engine e;
  e.slot.Play();
  SlotResult r;
  for (auto _ : state) {
    e.slot.MarkBallsInto(33, r);
    e.slot.CheckPrizes(r, true, true);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_MarkAndCheck);

void BM_ShuffleBalls(benchmark::State& state) {
  Engine e;
  for (auto _ : state) {
    e.slot.ShuffleBalls();
    benchmark::DoNotOptimize(e.slot.data.balls);
  }
}
BENCHMARK(BM_ShuffleBalls);

}  // namespace

BENCHMARK_MAIN();
