#pragma once

#include "platform/core/Backend.h"

// A frame clock that moves only when HeadlessBackend::Step (or a test) advances it.
class HeadlessFrameClock final : public FrameClock {
 public:
  double Seconds() override { return now; }
  void Advance(double seconds) { now += seconds; }

 private:
  double now = 0;
};
