// Marking, evaluation and whole simulated hands allocate nothing.
#include <gtest/gtest.h>

#include "AllocationCount.h"
#include "engine/Slot.h"
#include "platform/services/MemoryPrefs.h"
#include "platform/services/NullLog.h"
#include "platform/services/PcgRandom.h"
#include "platform/services/SystemClock.h"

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

  // Read after tryInit and SetSimulator, so allocations made during set-up do not count against
  // the hands.
  const long before = AllocationCount();
  for (int hand = 0; hand < 2000; ++hand) {
    slot.MarkBallsInto(33, r);
    slot.CheckPrizes(r, true, true);
    // Each hand that would start with less than 10000 gets 10000 more, so a losing run does not
    // leave the later hands without credit to bet.
    if (slot.data.credit < 10000) slot.data.credit += 10000;
    slot.Play();
    while (slot.data.state == SlotState::EXTRA) slot.BuyExtra();
  }
  EXPECT_EQ(AllocationCount() - before, 0);
}

}  // namespace
