#pragma once

#include <functional>
#include <string>

// Why no window can be shown, in words for the one log line: which display the environment
// names and what keeps it from being used. Asked only after SDL found no display, which it does
// not explain (it falls back on drivers that show nothing).
class DisplayProbe {
 public:
  using Getenv = std::function<const char*(const char*)>;

  // "no display is set (neither DISPLAY nor WAYLAND_DISPLAY)",
  // "cannot reach the X server of DISPLAY=:99 (/tmp/.X11-unix/X99: No such file or directory)",
  // and the like. x11Sockets is the folder of the X servers' local sockets.
  static std::string WhyNone(const Getenv& getenv,
                             const std::string& x11Sockets = "/tmp/.X11-unix");
  // The same for the process's own environment.
  static std::string WhyNone();
};
