#pragma once

#include <string_view>

// The log: one plain line per call, no levels.
class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Line(std::string_view line) = 0;
  // False for a sink that drops everything, so that callers can skip building the line.
  virtual bool Enabled() const { return true; }
};
