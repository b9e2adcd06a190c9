#pragma once

#include <string>

#include "platform/core/PixelSize.h"

// Settings of the desktop backend: plain values, filled by the program from its command line.
struct HostConfig {
  std::string title = "Bingo Cascade";
  PixelSize window{1280, 720};  // the window's first size, in screen points
  bool fullScreen = false;      // the whole desktop (F11 and Alt+Enter toggle it later)
  bool vsync = true;            // present paced by the display's refresh
  bool software = false;        // the software renderer even where a GPU one exists
  bool noSound = false;         // open no sound device: clips are known, nothing is heard
  bool hidden = false;          // no visible window (tests, benchmarks)
  bool quitOnSignals = true;    // SIGINT and SIGTERM are a quit event, read by the frame loop
  // No display, or one that cannot be opened: draw into the offscreen video driver (screenshot
  // runs) with one line saying why, instead of refusing.
  bool offscreenWithoutDisplay = false;
  std::string language;           // en, pt or es to override the system's; "" follows it
  std::string assets = "assets";  // the folder holding sprites/ and sounds/
  std::string fontPath;           // "" finds DejaVu Sans in the usual places
};
