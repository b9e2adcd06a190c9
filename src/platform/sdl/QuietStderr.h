#pragma once

#include <fcntl.h>
#include <unistd.h>

// Standard error sent to /dev/null while it lives. Libraries under SDL (ALSA's while a sound
// device is sought, wayland's while a display is) write their own complaints there; with nothing
// found, the backend's one line says all of it.
class QuietStderr {
 public:
  QuietStderr() : saved(dup(STDERR_FILENO)) {
    const int null = open("/dev/null", O_WRONLY);
    if (saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    if (saved < 0) return;
    dup2(saved, STDERR_FILENO);
    close(saved);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved;
};
