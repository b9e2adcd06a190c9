#pragma once

#include <cstdio>
#include <string_view>

#include "base/LogSink.h"

class StderrLog final : public LogSink {
 public:
  void Line(std::string_view line) override {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  }
};
