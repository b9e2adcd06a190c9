// The desktop program's command line: every setting of the backend, and bad options refused in
// one line with exit status 2.
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "app/DesktopOptions.h"
#include "app/RunOptions.h"

namespace {

using Args = std::vector<const char*>;

// Taking args by value keeps the insert below away from the caller's list, so the refusal loop can
// still read the option under test at args[0]. The name fills the argv[0] slot, which holds the
// program and not an option.
DesktopOptions::Outcome Parse(Args args, DesktopOptions& options) {
  args.insert(args.begin(), "game");
  return DesktopOptions::Parse(static_cast<int>(args.size()), args.data(), options);
}

TEST(DesktopOptions, FillsEverySetting) {
  DesktopOptions defaults;
  ASSERT_TRUE(Parse({}, defaults).run);
  EXPECT_EQ(defaults.windowWidth, 1280);
  EXPECT_EQ(defaults.windowHeight, 720);
  EXPECT_TRUE(defaults.vsync);
  EXPECT_FALSE(defaults.fullScreen || defaults.software || defaults.noSound);
  EXPECT_EQ(defaults.assets, "assets");

  DesktopOptions o;
  // Values differ from the defaults checked above (1920x1080 against 1280x720, "art" against
  // "assets"), so an option that is accepted but never stored fails here.
  const auto outcome =
      Parse({"--lang", "es", "--window", "1920x1080", "--fullscreen", "--no-vsync", "--software",
             "--nosound", "--assets", "art", "--screenshot", "shot.png", "--frames", "5"},
            o);
  ASSERT_TRUE(outcome.run) << outcome.message;
  EXPECT_EQ(o.language, "es");
  EXPECT_EQ(o.windowWidth, 1920);
  EXPECT_EQ(o.windowHeight, 1080);
  EXPECT_TRUE(o.fullScreen);
  EXPECT_FALSE(o.vsync);
  EXPECT_TRUE(o.software);
  EXPECT_TRUE(o.noSound);
  EXPECT_EQ(o.assets, "art");
  EXPECT_EQ(o.screenshot, "shot.png");
  EXPECT_EQ(o.frames, 5);
}

TEST(DesktopOptions, RefusesBadOptionsInOneLine) {
  // Rows cover unknown values, numbers out of range, an unknown option, a stray word, a missing
  // value and an empty one. "0x1280" splits at the x into width 0 and height 1280, although it
  // also reads as a hexadecimal number.
  const std::vector<Args> bad{
      {"--lang", "de"},
      {"--frames", "0"},
      {"--frames", "many"},
      {"--colour"},
      {"extra"},
      {"--lang"},
      {"--window", "1280"},
      {"--window", "10x10"},
      {"--window", "1280x720x3"},
      {"--window", "-5x9"},
      {"--window", "0x1280"},
      {"--assets", ""},
      {"--screenshot", ""},
      {"--window", "99999x9"},
  };
  for (const Args& args : bad) {
    // A fresh object for each row keeps values set by one refused line out of the next.
    DesktopOptions options;
    const auto outcome = Parse(args, options);
    // Rows such as {"--colour"} hold one word, so args[1] may be read only after the size check.
    const std::string shown =
        std::string(args[0]) + (args.size() > 1 ? std::string(" ") + args[1] : "");
    EXPECT_FALSE(outcome.run) << shown;
    EXPECT_EQ(outcome.exitCode, 2) << shown;
    EXPECT_EQ(outcome.message.find('\n'), std::string::npos) << outcome.message;
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(outcome.message.rfind("game: ", 0), 0u) << outcome.message;
  }
  DesktopOptions options;
  // Help stops the program as a refusal does, but with status 0.
  const auto help = Parse({"--help"}, options);
  EXPECT_FALSE(help.run);
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.message.find("--nosound"), std::string::npos);
}

TEST(DesktopOptions, TheHelpNamesEachValueByAWordAndSaysTheConflictsOnce) {
  // The game's whole command line, with the runs' options that exclude each other.
  RunOptions run;
  DesktopOptions options;
  // The name is written out here because this test calls DesktopOptions::Parse directly: the
  // helper above has no parameter for the callback that adds options.
  Args args{"game", "--help"};
  const auto help = DesktopOptions::Parse(static_cast<int>(args.size()), args.data(), options,
                                          [&run](CLI::App& app) { RunOptions::Add(app, run); });
  ASSERT_EQ(help.exitCode, 0);
  const std::string& text = help.message;
  // The search is case-sensitive and matches inside words, so "INT" also trips on any capitalised
  // word that contains it.
  for (const char* clutter : {"Excludes:", "Needs:", "TEXT", "INT", "UINT", "VALUE"})
    EXPECT_EQ(text.find(clutter), std::string::npos) << clutter << " in\n" << text;
  for (const char* named : {"--replay FILE", "--monkey N", "--lang en|pt|es", "--window WxH"})
    EXPECT_NE(text.find(named), std::string::npos) << named << " not in\n" << text;
  const std::string conflicts = "Options that do not go together";
  ASSERT_NE(text.find(conflicts), std::string::npos) << text;
  // Starting one past the first hit finds a repeat if there is one; npos means the heading stands
  // once.
  EXPECT_EQ(text.find(conflicts, text.find(conflicts) + 1), std::string::npos);
}

}  // namespace
