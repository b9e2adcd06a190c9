/*
 * Wires one engine to its own services and applies the configuration before any hand is played.
 */
#include "study/StudyRun.h"

// Members are built in the order the header declares them, which must keep each service ahead of
// the slot and the slot ahead of run.
StudyRun::StudyRun(const StudyConfig& config, std::uint64_t seed, SimObserver* observer)
    : dealing(seed),
      doors(PickSeed(seed)),
      random(dealing, doors),
      slot(random, clock, prefs, log),
      run(slot, config.sim, observer) {
  // Comes first, so the configured values below replace whatever start-up left.
  slot.tryInit();
  slot.data.bet = static_cast<std::uint8_t>(config.bet);
  slot.data.cardOpen = static_cast<std::uint8_t>(config.cards);
  if (config.credit) slot.data.credit = *config.credit;
  if (config.debugPattern >= 0) slot.debugMaskId = config.debugPattern;
  if (config.pickBonus) run.MakePicks(&random);
}

std::uint64_t StudyRun::PickSeed(std::uint64_t seed) {
  // SplitMix64's finaliser: neighbouring run seeds give unrelated pick seeds.
  std::uint64_t z = seed + 0x9e3779b97f4a7c15u;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
  return z ^ (z >> 31);
}
