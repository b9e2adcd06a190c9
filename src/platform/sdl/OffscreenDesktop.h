#pragma once

#include <stdlib.h>

#include <array>
#include <string>
#include <utility>

#include "platform/core/HostConfig.h"

// The desktop backend for a program nobody watches (tests, benchmarks, picture tools): SDL's
// drivers that need no display and no speakers, and a hidden window on the software renderer.
struct OffscreenDesktop {
  // The environment variables that choose the drivers, with their values; SDL reads them when
  // the backend starts.
  static constexpr std::array<std::pair<const char*, const char*>, 2> drivers{{
      {"SDL_VIDEODRIVER", "offscreen"},
      {"SDL_AUDIODRIVER", "dummy"},
  }};

  // Sets them for this process; a driver the environment already names stays unless replace.
  static void ChooseDrivers(bool replace) {
    for (const auto& [name, value] : drivers) setenv(name, value, replace ? 1 : 0);
  }

  // A hidden window of this size, drawn in software without waiting for vsync.
  static HostConfig Config(PixelSize window, std::string assets) {
    HostConfig config;
    config.window = window;
    config.software = true;
    config.vsync = false;
    config.hidden = true;
    config.assets = std::move(assets);
    return config;
  }
};
