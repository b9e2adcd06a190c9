#pragma once

#include <cstdint>
#include <span>

#include "base/RandomSource.h"

// The random source of a simulator run that makes the bonus picks itself. The engine draws from
// the main source, except while a pick is made: then the door and the prizes behind the doors
// come from the picks' own source. So the picks take no draw from the hands: a run with picks
// deals the same balls as the same run without them until what the picks paid moves the credit
// across a threshold of the rules' chances.
class SimRandom final : public RandomSource {
 public:
  SimRandom(RandomSource& main, RandomSource& picks) : main(main), picks(picks) {}

  std::int32_t Range(std::int32_t a, std::int32_t b) override { return current->Range(a, b); }
  void BelowMany(std::int32_t m, std::span<std::int32_t> out) override {
    current->BelowMany(m, out);
  }

  // While on, every draw comes from the picks' source.
  void Picking(bool on) { current = on ? &picks : &main; }
  RandomSource& Picks() { return picks; }

 private:
  RandomSource& main;
  RandomSource& picks;
  RandomSource* current = &main;
};
