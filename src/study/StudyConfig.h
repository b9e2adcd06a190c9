#pragma once

#include <cstdint>
#include <optional>

#include "sim/SimConfig.h"

// Settings of a payout study: R runs of the same simulator run, run i seeded with seed + i; a
// shard plays runs firstRun to firstRun + R - 1 of that study.
struct StudyConfig {
  SimConfig sim;                         // each run's settings, as bingo-sim takes them
  std::uint64_t seed = 0;                // run i plays with seed + i (wrapping)
  std::int32_t runs = 1;                 // >= 1
  std::int32_t firstRun = 0;             // a shard of a larger study plays runs firstRun onwards
  std::int32_t threads = 0;              // workers, >= 1; 0 = the machine's cores
  std::int32_t bet = 1;                  // bet per card, 1 to 10
  std::int32_t cards = 6;                // open cards shown in the header, 1 to 6; runs play six
  std::optional<std::int32_t> credit{};  // starting credit; none = what a first start loads
  std::int32_t debugPattern = -1;        // developer pattern 0 to 8; -1 = none
  std::int32_t batches = 32;             // hand batches per run, for a one-run interval; >= 2
  std::int32_t curvePoints = 0;          // samples of each run's running return; 0 = none
  // Every pending bonus pick made at once, at a random door, from a source of the run's own.
  bool pickBonus = false;
};
