/*
 * Appends a copy of each line to a public vector, in call order.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/LogSink.h"

// Keeps every line; for tests.
class CapturedLog final : public LogSink {
 public:
  void Line(std::string_view line) override { lines.emplace_back(line); }
  std::vector<std::string> lines;
};
