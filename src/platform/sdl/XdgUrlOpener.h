#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "base/LogSink.h"
#include "platform/core/Backend.h"

// Opens http and https addresses with xdg-open, started by posix_spawnp with an argument list
// (no shell sees the address). Anything else is refused with one log line.
class XdgUrlOpener final : public UrlOpener {
 public:
  explicit XdgUrlOpener(LogSink& log, std::string program = "xdg-open");
  ~XdgUrlOpener() override;

  bool Open(std::string_view url) override;

 private:
  void Reap();

  LogSink& log;
  std::string program;
  std::vector<pid_t> children;  // reaped as they finish, so none is left a zombie
};
