#pragma once

#include "base/LogSink.h"

// Drops every line; the simulator's log, where a line per hand would only slow it down.
class NullLog final : public LogSink {
 public:
  void Line(std::string_view) override {}
  bool Enabled() const override { return false; }
};
