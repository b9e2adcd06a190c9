#pragma once

#include <functional>
#include <string>

namespace CLI {
class App;
}

// The desktop program's command line.
//   --lang en|pt|es      the language, instead of the system's
//   --screenshot FILE    run --frames frames, write the last one as a PNG and quit
//   --frames N           frames to run before the screenshot (1 or more, default 60)
//   --software           draw with the software renderer
//   --assets DIR         the folder holding sprites/ and sounds/ (default assets)
struct DesktopOptions {
  std::string language;  // "" follows the system
  std::string assets = "assets";
  std::string screenshot;  // "" runs normally
  int frames = 60;
  bool software = false;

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
