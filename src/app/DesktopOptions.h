#pragma once

#include <functional>
#include <string>

namespace CLI {
class App;
}

// The desktop program's command line.
//   --lang en|pt|es      the language, instead of the system's
//   --window WxH         the window's first size in screen points (default 1280x720)
//   --fullscreen         start full screen (F11 and Alt+Enter toggle it while playing)
//   --no-vsync           present as fast as the frames are made
//   --software           draw with the software renderer
//   --nosound            open no sound device
//   --assets DIR         the folder holding sprites/ and sounds/ (default assets)
//   --screenshot FILE    run --frames frames, write the last one as a PNG and quit
//   --frames N           frames to run before the screenshot (1 to 1000000, default 60)
struct DesktopOptions {
  std::string language;  // "" follows the system
  int windowWidth = 1280;
  int windowHeight = 720;
  bool fullScreen = false;
  bool vsync = true;
  bool software = false;
  bool noSound = false;
  std::string assets = "assets";
  std::string screenshot;  // "" runs normally
  int frames = 60;

  struct Outcome {
    bool run = true;      // false: exit at once with exitCode
    int exitCode = 0;     // 2 for a bad option, 0 after --help
    std::string message;  // one line for standard error, or the help text
  };
  // Fills options from argv; a bad option gives run = false, exit code 2 and one clear line.
  // A program may add options of its own with more.
  static Outcome Parse(int argc, const char* const* argv, DesktopOptions& options,
                       const std::function<void(CLI::App&)>& more = {});
};
