#pragma once

#include <memory>
#include <string>

#include "platform/core/Backend.h"
#include "platform/core/HostConfig.h"

class LogSink;

// The backend the program plays on, as main() sees it: the desktop one (a window, sound) or the
// headless one (no window, no sound device, time only as the frames give it). Only main() and
// the two files behind these factories know which backend is which.
class ProgramHost {
 public:
  virtual ~ProgramHost() = default;

  // The services for the App; ads is left null for the composition root to fill.
  virtual Backend Services() = 0;
  virtual bool SoundDevice() const = 0;
  // The next frame is written to a PNG file as well; false when this backend draws nothing.
  virtual bool Capture(const std::string& pngPath) = 0;
  // Every capture asked for so far was written (each failure had its line from the backend).
  virtual bool CapturesWritten() const = 0;
  // A frame of dt seconds is about to run: a headless backend moves its clocks with it.
  virtual void BeforeFrame(float dt) = 0;

  // The desktop backend, or null with one line in error (no display; or a build without it).
  static std::unique_ptr<ProgramHost> Desktop(const HostConfig& config, LogSink& log,
                                              std::string& error);
  // The headless backend at the window size of config (in pixels), its sprites from
  // config.assets, its language config.language, its wall clock from the system's at the start;
  // its lines go to log.
  static std::unique_ptr<ProgramHost> Headless(const HostConfig& config, LogSink& log);
};
