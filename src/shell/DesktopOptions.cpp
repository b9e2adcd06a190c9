/*
 * Declares the command line with CLI11, parses it into the caller's options and turns the parser's
 * exceptions into an Outcome, so the caller prints the message and exits itself.
 */
#include "platform/sdl/DesktopOptions.h"

#include <CLI/CLI.hpp>

DesktopOptions::Outcome DesktopOptions::Parse(int argc, const char* const* argv,
                                              DesktopOptions& options,
                                              const std::function<void(CLI::App&)>& more) {
  CLI::App app{"Bingo Cascade"};
  app.add_option("--lang", options.language, "language: en, pt or es")
      ->check(CLI::IsMember({"en", "pt", "es"}));
  app.add_option("--screenshot", options.screenshot,
                 "write the last frame as this PNG file and quit");
  app.add_option("--frames", options.frames, "frames to run before the screenshot")
      ->check(CLI::Range(1, 1'000'000));
  app.add_flag("--software", options.software, "draw with the software renderer");
  app.add_option("--assets", options.assets, "the folder holding sprites/ and sounds/");
  // The program's own options must be added before the parse, or they would be refused as unknown.
  if (more) more(app);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    return {false, 0, app.help()};
  } catch (const CLI::ParseError& e) {
    const std::string program = argc > 0 ? argv[0] : "bingo-cascade";
    return {false, 2, program + ": " + e.what() + " (see --help)"};
  }
  return {};
}
