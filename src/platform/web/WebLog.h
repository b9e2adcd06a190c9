#pragma once

#include <string_view>

#include "base/LogSink.h"

// The log in the browser: one line per call on the page's console, as plain information (the
// console's error level is kept for faults of the page itself).
class WebLog final : public LogSink {
 public:
  void Line(std::string_view line) override;
};
