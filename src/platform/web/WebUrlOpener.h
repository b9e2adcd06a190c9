#pragma once

#include <string_view>

#include "base/LogSink.h"
#include "platform/core/Backend.h"

// Opens http and https addresses in a new tab of the browser; anything else is refused with one
// log line, as on the desktop.
class WebUrlOpener final : public UrlOpener {
 public:
  explicit WebUrlOpener(LogSink& log) : log(log) {}
  bool Open(std::string_view url) override;

 private:
  LogSink& log;
};
