#pragma once

#include <cstdio>
#include <string_view>

#include "base/LogSink.h"
#include "platform/services/Printable.h"

// Each line made printable: the lines carry names and bytes from files and options.
class StderrLog final : public LogSink {
 public:
  void Line(std::string_view line) override {
    const std::string shown = Printable(line);
    std::fprintf(stderr, "%s\n", shown.c_str());
  }
};
