/*
 * Turns the command line into a DesktopOptions and an Outcome that tells the program to run or to
 * exit with a message. Parse binds each option to a field, lets the caller add its own through
 * more, then sets the help wording and runs CLI11. Parse errors, including the ones ReadWindowSize
 * causes, end as exit code 2 with one line naming the program. Checks that CLI11 is not asked to
 * make, such as empty names, follow after parsing.
 */
#include "app/DesktopOptions.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <map>
#include <memory>
#include <string_view>

namespace {

// The options' help without CLI11's lists of exclusions, types and ranges after every option:
// each value is named by a word (FILE, N), and the programs say their conflicts once, under the
// list.
class PlainOptions final : public CLI::Formatter {
 public:
  // The text set by NameValues wins. Without it, an empty type name marks a flag, which shows
  // nothing, and a value option missing from the table shows VALUE.
  std::string make_option_opts(const CLI::Option* option) const override {
    if (!option->get_option_text().empty()) return option->get_option_text();
    if (option->get_type_name().empty()) return "";  // a flag
    return " VALUE";
  }
};

// The word each value option's help names its value by.
void NameValues(CLI::App& app) {
  // Keys must match the option's name with its dashes. Some belong to options that Parse itself
  // does not add; they take effect only when more adds them.
  static const std::map<std::string_view, const char*> words = {{"--lang", " en|pt|es"},
                                                                {"--window", " WxH"},
                                                                {"--assets", " DIR"},
                                                                {"--screenshot", " FILE.png"},
                                                                {"--frames", " N"},
                                                                {"--seed", " S"},
                                                                {"--data-dir", " DIR"},
                                                                {"--quit-after", " N"},
                                                                {"--record", " FILE"},
                                                                {"--replay", " FILE"},
                                                                {"--monkey", " N"},
                                                                {"--auto-extra", " N"},
                                                                {"--log-saves", " FILE"},
                                                                {"--setting", " KEY=VALUE ..."},
                                                                {"--shot", " FRAME:FILE ..."},
                                                                {"--press", " FRAME:KEY ..."}};
  for (CLI::Option* option : app.get_options()) {
    const auto word = words.find(option->get_name());
    if (word != words.end()) option->option_text(word->second);
  }
}

// "1280x720" with each side from 64 to 16384 points; "" when good, else why not.
std::string ReadWindowSize(const std::string& text, int& width, int& height) {
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return "expected WIDTHxHEIGHT, as in 1280x720";
  int w = 0, h = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  // For 1280x720, x is 4: the width is read from the first four characters and the height from the
  // three after the x. Both reads must stop exactly at their end, so 1280x720x2 fails because the
  // height stops at the second x, and 1280x fails because nothing is left to read.
  const auto [wEnd, wError] = std::from_chars(begin, begin + x, w);
  const auto [hEnd, hError] = std::from_chars(begin + x + 1, end, h);
  if (wError != std::errc{} || hError != std::errc{} || wEnd != begin + x || hEnd != end)
    return "expected WIDTHxHEIGHT, as in 1280x720";
  // A negative number parses and is turned away here. Width and height are written only after this
  // check, so a rejected text leaves the earlier size in place.
  if (w < 64 || h < 64 || w > 16384 || h > 16384) return "each side from 64 to 16384";
  width = w;
  height = h;
  return {};
}

}  // namespace

DesktopOptions::Outcome DesktopOptions::Parse(int argc, const char* const* argv,
                                              DesktopOptions& options,
                                              const std::function<void(CLI::App&)>& more) {
  CLI::App app{"Bingo Cascade"};
  app.add_option("--lang", options.language, "language: en, pt or es")
      ->check(CLI::IsMember({"en", "pt", "es"}));
  app.add_option_function<std::string>(
         "--window",
         [&options](const std::string& text) {
           const std::string why = ReadWindowSize(text, options.windowWidth, options.windowHeight);
           // ValidationError is a ParseError, so the handler below turns it into exit code 2.
           if (!why.empty()) throw CLI::ValidationError("--window", why);
         },
         "the window's first size in screen points, WIDTHxHEIGHT (default 1280x720)")
      ->type_name("WxH");
  app.add_flag("--fullscreen", options.fullScreen, "start full screen");
  // The flag means the opposite of options.vsync, so it is kept apart and applied after parsing;
  // when it is absent, vsync keeps the value it came with.
  bool noVsync = false;
  app.add_flag("--no-vsync", noVsync, "present without waiting for the display");
  app.add_flag("--software", options.software, "draw with the software renderer");
  app.add_flag("--nosound", options.noSound, "open no sound device");
  app.add_option("--assets", options.assets, "the folder holding sprites/ and sounds/");
  auto* screenshot = app.add_option("--screenshot", options.screenshot,
                                    "write the last frame as this PNG file and quit");
  app.add_option("--frames", options.frames, "frames to run before the screenshot")
      ->check(CLI::Range(1, 1'000'000));
  // Must come before NameValues, which only reaches options already added to app.
  if (more) more(app);
  app.formatter(std::make_shared<PlainOptions>());
  NameValues(app);
  const std::string program = argc > 0 ? argv[0] : "bingo-cascade";
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    // CallForHelp derives from ParseError, so it has to be caught first; otherwise --help would
    // end with code 2.
    return {false, 0, app.help()};
  } catch (const CLI::ParseError& e) {
    return {false, 2, program + ": " + e.what() + " (see --help)"};
  }
  // An empty name given on purpose is a mistake, not "the default".
  if (options.assets.empty()) return {false, 2, program + ": --assets: an empty folder name"};
  // An empty screenshot name is also the default, so the count is what tells a name given as empty
  // from an option left out.
  if (screenshot->count() > 0 && options.screenshot.empty())
    return {false, 2, program + ": --screenshot: an empty file name"};
  if (noVsync) options.vsync = false;
  return {};
}
