#pragma once

#include <cstdint>
#include <pcg_random.hpp>

#include "base/RandomSource.h"

// PCG32 on stream 54; Range(a, b) is a + the generator's bounded draw below b - a, that is
// pcg32's rng(b - a): the same rejection threshold and the same remainder, so the same values.
// The two divisions of that draw are replaced by multiplications with a reciprocal cached for
// the last bound: hand preparation draws below 60 sixty times in a row.
class PcgRandom final : public RandomSource {
 public:
  explicit PcgRandom(std::uint64_t seed) : rng(seed, 54) {}

  std::int32_t Range(std::int32_t a, std::int32_t b) override {
    return a + static_cast<std::int32_t>(Bounded(static_cast<std::uint32_t>(b - a)));
  }

  void BelowMany(std::int32_t m, std::span<std::int32_t> out) override {
    for (std::int32_t& v : out)
      v = static_cast<std::int32_t>(Bounded(static_cast<std::uint32_t>(m)));
  }

  std::uint32_t Bounded(std::uint32_t bound) {
    if (bound != cachedBound) Prepare(bound);
    for (;;) {
      const std::uint32_t r = rng();
      if (r >= threshold) return Mod(r);
    }
  }

 private:
  __extension__ using Wide = unsigned __int128;

  // r % cachedBound without a division (exact for every 32-bit r and bound).
  std::uint32_t Mod(std::uint32_t r) const {
    const std::uint64_t low = reciprocal * r;
    return static_cast<std::uint32_t>((static_cast<Wide>(low) * cachedBound) >> 64);
  }
  void Prepare(std::uint32_t bound) {
    cachedBound = bound;
    reciprocal = UINT64_C(0xFFFFFFFFFFFFFFFF) / bound + 1;
    threshold = (0u - bound) % bound;
  }

  pcg32 rng;
  std::uint32_t cachedBound = 0;
  std::uint64_t reciprocal = 0;
  std::uint32_t threshold = 0;
};
