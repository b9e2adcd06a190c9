// Marking, evaluation and whole simulated hands allocate nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/Slot.h"
#include "platform/services/MemoryPrefs.h"
#include "platform/services/NullLog.h"
#include "platform/services/PcgRandom.h"
#include "platform/services/SystemClock.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

TEST(Allocation, NoneInMarkingEvaluationOrASimulatedHand) {
  PcgRandom random(9);
  SystemClock clock;
  MemoryPrefs prefs;
  NullLog log;
  Slot slot(random, clock, prefs, log);
  slot.tryInit();
  slot.SetSimulator(true);
  SlotResult r;

  const long before = allocations.load();
  for (int hand = 0; hand < 2000; ++hand) {
    slot.MarkBallsInto(33, r);
    slot.CheckPrizes(r, true, true);
    if (slot.data.credit < 10000) slot.data.credit += 10000;
    slot.Play();
    while (slot.data.state == SlotState::EXTRA) slot.BuyExtra();
  }
  EXPECT_EQ(allocations.load() - before, 0);
}

}  // namespace
