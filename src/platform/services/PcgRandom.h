#pragma once

#include <pcg_random.hpp>

#include <cstdint>

#include "engine/RandomSource.h"

// PCG32 on stream 54; Range(a, b) is a + the generator's bounded draw below b - a.
class PcgRandom final : public RandomSource {
 public:
  explicit PcgRandom(std::uint64_t seed) : rng(seed, 54) {}
  std::int32_t Range(std::int32_t a, std::int32_t b) override {
    return a + static_cast<std::int32_t>(rng(static_cast<std::uint32_t>(b - a)));
  }

 private:
  pcg32 rng;
};
