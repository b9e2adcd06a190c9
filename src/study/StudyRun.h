#pragma once

#include <cstdint>

#include "engine/Slot.h"
#include "platform/services/MemoryPrefs.h"
#include "platform/services/NullLog.h"
#include "platform/services/PcgRandom.h"
#include "platform/services/SystemClock.h"
#include "study/StudyConfig.h"
#include "table/SimulatorRun.h"

// One simulator run on a fresh engine with services of its own, set up exactly as bingo-sim's
// single run: nothing in it is shared, so runs can play side by side on different threads.
class StudyRun {
 public:
  StudyRun(const StudyConfig& config, std::uint64_t seed, SimObserver* observer = nullptr);
  StudyRun(const StudyRun&) = delete;
  StudyRun& operator=(const StudyRun&) = delete;

  // The text bingo-sim prints for this run: the run's text and a final line break.
  std::string Output() const { return run.Text() + '\n'; }

  PcgRandom random;
  SystemClock clock;
  MemoryPrefs prefs;
  NullLog log;
  Slot slot;
  SimulatorRun run;
};
