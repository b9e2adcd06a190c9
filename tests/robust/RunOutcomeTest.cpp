// What the program says of its own outputs: a picture or a saves' log that cannot be written is
// a failure (exit status 1), never a silent success; --dump-state prints for every kind of run,
// the engine as saved; options that could never take effect are refused up front.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "ProgramUnderTest.h"
#include "SmallDisk.h"
#include "SqliteFile.h"

namespace fs = std::filesystem;

namespace {

bool HaveDesktop(const TempFolder& folder) {
  return RunProgram(folder, {"--frames", "1", "--nosound"}).status == 0;
}

TEST(RunOutcome, APictureThatCannotBeWrittenFailsTheRun) {
  TempFolder folder;
  if (!HaveDesktop(folder)) GTEST_SKIP() << "no desktop backend to draw pictures";
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  const std::string missing = (folder / "no" / "x.png").string();
  const Case cases[] = {
      {{"--screenshot", missing}, "screenshot: cannot write " + missing + ": no such folder"},
      {{"--screenshot", folder.Path().string()},
       "screenshot: cannot write " + folder.Path().string() + ": it is a folder"},
      {{"--shot", "2:" + missing, "--screenshot", (folder / "last.png").string()},
       "screenshot: cannot write " + missing + ": no such folder"},
      // A folder that exists but takes no file: told when the frame is written.
      {{"--screenshot", "/proc/x.png", "--frames", "2"}, "screenshot: cannot write /proc/x.png: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[1]);
    const ProgramOutcome run = RunProgram(folder, c.args);
    EXPECT_EQ(run.status, 1) << run.err;
    const auto lines = run.Complaints("screenshot:");
    ASSERT_EQ(lines.size(), 1u) << run.err;
    EXPECT_EQ(lines[0].rfind(c.says, 0), 0u) << lines[0];
  }
}

// The saves' log and a recording on a device that is always full (through a link of the test's
// own, so that nothing but the link could ever be removed): the first failure is one line, the
// game plays on, the exit status is 1, and what the option named is left where it is.
TEST(RunOutcome, AnOutputThatCannotBeWrittenIsOneLineAndExitStatusOne) {
  TempFolder folder;
  const fs::path full = folder / "full";
  fs::create_symlink("/dev/full", full);
  struct Case {
    const char* option;
    std::string says;
  };
  for (const Case& c :
       {Case{"--log-saves", "saves: cannot log saves to " + full.string() + ": No space"},
        Case{"--record", "record: cannot write " + full.string() + ": No space"}}) {
    SCOPED_TRACE(c.option);
    const ProgramOutcome run = RunProgram(folder, {"--headless", "--autoplay", "--frames", "600",
                                                   c.option, full.string(), "--dump-state"});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.Complaints("cannot").size(), 1u) << run.err;
    EXPECT_EQ(run.Complaints(c.says).size(), 1u) << run.err;
    EXPECT_EQ(run.out.find("hands=0 "), std::string::npos) << "played on: " << run.out;
    EXPECT_TRUE(fs::is_symlink(full)) << "a device is no cut recording to remove";
  }
}

// The line is the engine once the hand in play is settled at the exit: what the store holds.
TEST(RunOutcome, TheDumpedStateIsTheSavedOneForEveryKindOfRun) {
  TempFolder folder;
  for (const int frames : {1200, 1800, 2400, 2700, 3000}) {
    SCOPED_TRACE(frames);
    const fs::path data = folder / ("data-" + std::to_string(frames));
    const ProgramOutcome run = RunProgram(
        folder, {"--headless", "--autoplay", "--auto-extra", "45", "--seed", "4", "--frames",
                 std::to_string(frames), "--data-dir", data.string(), "--dump-state"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::int64_t saved = SavedValue(data / "prefs.sqlite3", "PCREDIT");
    EXPECT_EQ(run.out.rfind("credit=" + std::to_string(saved) + " ", 0), 0u) << run.out;
    EXPECT_NE(run.out.find(" state=BET"), std::string::npos) << run.out;
  }

  if (!HaveDesktop(folder)) GTEST_SKIP() << "no desktop backend for the window runs";
  for (const auto& args :
       {std::vector<std::string>{"--screenshot", (folder / "x.png").string(), "--frames", "2"},
        std::vector<std::string>{"--shot", "3:" + (folder / "y.png").string()},
        std::vector<std::string>{"--frames", "1"}}) {
    SCOPED_TRACE(args[0]);
    std::vector<std::string> all = args;
    all.push_back("--dump-state");
    const ProgramOutcome run = RunProgram(folder, all);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind("credit=10000 ", 0), 0u) << run.out;
  }
  // A window run ended by SIGTERM.
  auto window = StartProgram(folder, {"--autoplay", "--nosound", "--no-vsync", "--dump-state",
                                      "--data-dir", (folder / "window").string()});
  std::this_thread::sleep_for(std::chrono::seconds(2));
  window->Signal(SIGTERM);
  const ProgramOutcome ended = window->Wait();
  EXPECT_EQ(ended.status, 0) << ended.err;
  const std::int64_t saved = SavedValue(folder / "window" / "prefs.sqlite3", "PCREDIT");
  EXPECT_EQ(ended.out.rfind("credit=" + std::to_string(saved) + " ", 0), 0u) << ended.out;
}

// A recording on a disk that fills up: the first failed write is told while the game runs, the
// game plays on, and no cut recording is left for a replay to refuse.
TEST(RunOutcome, ARecordingOnAFullDiskIsToldAtOnceAndRemoved) {
  TempFolder folder;
  SmallDisk disk(folder / "disk", 64);
  if (!disk.Mounted()) GTEST_SKIP() << "no small file system to fill: " << disk.Why();
  const fs::path file = disk.Path() / "session.txt";
  auto game = StartProgram(folder, {"--headless", "--autoplay", "--frames", "1000000", "--record",
                                    file.string(), "--dump-state"});
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (FileText(folder / "program.err").find("record: cannot write") == std::string::npos &&
         std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // and it plays on
  game->Signal(SIGTERM);
  const ProgramOutcome run = game->Wait();
  EXPECT_EQ(run.status, 1) << run.err;
  const auto lines = run.Complaints("cannot write");
  ASSERT_EQ(lines.size(), 1u) << run.err;
  EXPECT_EQ(
      lines[0].rfind("record: cannot write " + file.string() + ": No space left on device", 0), 0u)
      << lines[0];
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(run.out.find("hands=0 "), std::string::npos) << "played on: " << run.out;
}

// An assets folder with no pictures, and shots or presses past the last frame: one line and
// exit status 2, before anything is played.
TEST(RunOutcome, OptionsThatCouldNeverTakeEffectAreRefusedUpFront) {
  TempFolder folder;
  fs::create_directories(folder / "bare");
  fs::create_directories(folder / "empty" / "sprites");
  const std::vector<std::vector<std::string>> cases = {
      {"--headless", "--assets", (folder / "none").string()},
      {"--headless", "--assets", (folder / "bare").string()},
      {"--headless", "--assets", (folder / "empty").string()},
      {"--assets", (folder / "none").string(), "--frames", "5", "--nosound"},
      {"--screenshot", (folder / "x.png").string(), "--frames", "3", "--shot", "5:y.png"},
      {"--press", "9:Space", "--quit-after", "3"},
      {"--press", "61:Space", "--frames", "60"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(args[0] + " " + args[1] + " " + args[2]);
    const ProgramOutcome run = RunProgram(folder, args);
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_EQ(run.ErrLines().size(), 1u) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
  }
  EXPECT_FALSE(fs::exists(folder / "x.png"));
}

}  // namespace
