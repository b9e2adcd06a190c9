/*
 * Gives the system's time as whole seconds since 1970, dropping the fraction.
 */
#pragma once

#include <chrono>

#include "base/Clock.h"

class SystemClock final : public Clock {
 public:
  std::int64_t Now() override {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
  }
};
