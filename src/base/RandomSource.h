#pragma once

#include <cstdint>
#include <span>

// Uniform random integers for the engine. Every draw the rules make goes through Range,
// so a seeded source replays the same hands.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A uniformly random integer from a to b - 1; b > a.
  virtual std::int32_t Range(std::int32_t a, std::int32_t b) = 0;
  // A uniformly random integer from 0 to m - 1; m > 0.
  std::int32_t Below(std::int32_t m) { return Range(0, m); }
  // out.size() draws below m, in order: the same values as that many calls of Below(m).
  virtual void BelowMany(std::int32_t m, std::span<std::int32_t> out) {
    for (std::int32_t& v : out) v = Below(m);
  }
};
