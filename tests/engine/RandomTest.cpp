// The random source gives exactly pcg32's bounded draws on stream 54.
#include <gtest/gtest.h>

#include <pcg_random.hpp>

#include "platform/services/PcgRandom.h"

namespace {

TEST(Random, SameValuesAsTheGeneratorsOwnBoundedDraw) {
  for (std::uint64_t seed : {0ull, 7ull, 0xdeadbeefcafef00dull}) {
    PcgRandom ours(seed);
    pcg32 theirs(seed, 54);
    // Bounds as the rules use them, switching often, and some that reject many draws.
    const std::int32_t bounds[] = {60, 60, 18, 12, 100, 15, 9, 4, 1, 2, 3, 0x7fffffff, 0x40000001};
    for (int round = 0; round < 2000; ++round) {
      for (std::int32_t m : bounds) {
        ASSERT_EQ(ours.Below(m), static_cast<std::int32_t>(theirs(static_cast<std::uint32_t>(m))))
            << "seed " << seed << " bound " << m << " round " << round;
      }
    }
    std::array<std::int32_t, 60> batch{};
    ours.BelowMany(60, batch);
    for (std::int32_t v : batch) ASSERT_EQ(v, static_cast<std::int32_t>(theirs(60u)));
    EXPECT_EQ(ours.Range(30, 39), 30 + static_cast<std::int32_t>(theirs(9u))) << "a + rng(b - a)";
  }
}

}  // namespace
