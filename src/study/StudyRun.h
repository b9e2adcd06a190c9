#pragma once

#include <cstdint>
#include <string>

#include "engine/Slot.h"
#include "platform/services/MemoryPrefs.h"
#include "platform/services/NullLog.h"
#include "platform/services/PcgRandom.h"
#include "platform/services/SystemClock.h"
#include "sim/SimRandom.h"
#include "sim/SimulatorRun.h"
#include "study/StudyConfig.h"

// One simulator run on a fresh engine with services of its own, set up exactly as bingo-sim's
// single run: nothing in it is shared, so runs can play side by side on different threads.
class StudyRun {
 public:
  StudyRun(const StudyConfig& config, std::uint64_t seed, SimObserver* observer = nullptr);
  StudyRun(const StudyRun&) = delete;
  StudyRun& operator=(const StudyRun&) = delete;

  // The text bingo-sim prints for this run: the run's text and a final line break. Empty when
  // the text went to an output of its own.
  std::string Output() const { return run.Text() + '\n'; }

  // The seed of the bonus picks' own source, from the run's seed.
  static std::uint64_t PickSeed(std::uint64_t seed);

  PcgRandom dealing;  // every draw of the engine but those of a pick
  PcgRandom doors;    // the picks' draws
  SimRandom random;
  SystemClock clock;
  MemoryPrefs prefs;
  NullLog log;
  Slot slot;
  SimulatorRun run;
};
