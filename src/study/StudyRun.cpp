#include "study/StudyRun.h"

StudyRun::StudyRun(const StudyConfig& config, std::uint64_t seed, SimObserver* observer)
    : random(seed), slot(random, clock, prefs, log), run(slot, config.sim, observer) {
  slot.tryInit();
  slot.data.bet = static_cast<std::uint8_t>(config.bet);
  slot.data.cardOpen = static_cast<std::uint8_t>(config.cards);
  if (config.credit) slot.data.credit = *config.credit;
  if (config.debugPattern >= 0) slot.debugMaskId = config.debugPattern;
}
