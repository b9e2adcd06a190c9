#pragma once

#include <cstdint>

// Credit taken and paid over some hands: a batch of a run, or a run's totals so far.
struct RtpSample {
  std::int64_t hands = 0;
  std::int64_t taken = 0;  // credits
  std::int64_t paid = 0;   // credits
};
