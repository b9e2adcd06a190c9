#pragma once

#include "base/Clock.h"

// A clock that stands still until it is set or advanced; for tests.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(std::int64_t start = 1'700'000'000) : now(start) {}
  std::int64_t Now() override { return now; }
  void Set(std::int64_t seconds) { now = seconds; }
  void Advance(std::int64_t seconds) { now += seconds; }

 private:
  std::int64_t now;
};
