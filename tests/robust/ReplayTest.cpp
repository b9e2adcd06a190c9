// Record and replay, through the program itself: a session of hands with extra balls, a bonus
// game and screen changes is played from a script of inputs and recorded; the recording plays
// back to the same engine state frame for frame and the same last line; a recording that was
// damaged, cut short or is not one gets one line and exit status 2; one whose inputs were
// changed is found out at the first frame that goes another way.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "ProgramUnderTest.h"
#include "devrun/ReplayFile.h"

namespace {

constexpr float longest = 1.0f / 3.0f;

ReplayFrame Keys(std::initializer_list<Key> keys, float dt = longest) {
  ReplayFrame frame;
  frame.dt = dt;
  for (Key k : keys) {
    InputEvent e;
    e.type = InputEvent::Type::KeyDown;
    e.key = k;
    frame.events.push_back(e);
  }
  return frame;
}

std::string Text(const ReplayStart& start, const std::vector<ReplayFrame>& frames) {
  std::string text = ReplayFile::Header(start);
  for (const ReplayFrame& f : frames) text += ReplayFile::Frame(f);
  return text + ReplayFile::End(frames.size(), ReplayFile::Checksum(text));
}

// What a player might do over a few minutes: auto play at the fastest speed, buying every extra
// ball; a door picked whenever a bonus game is open; now and then back to the menu and on again.
std::string Script(std::uint64_t seed, int frames) {
  ReplayStart start;
  start.seed = seed;
  start.clock = 1'800'000'000;
  start.screen = {1280, 720};
  start.language = "en";
  start.autoplay = true;
  start.autoExtra = 45;
  std::vector<ReplayFrame> f{Keys({}, 0), Keys({}, 0)};  // the program's two start frames
  for (int i = 0; i < 20; ++i) f.push_back(Keys({Key::S}));
  for (int i = 0; i < frames; ++i) {
    if (i % 90 == 89) {
      // Escape leaves the table when no drop runs; Enter closes an interstitial or presses PLAY
      // on the menu; A puts auto play back on.
      f.push_back(Keys({Key::Escape}));
      f.push_back(Keys({Key::Enter}));
      f.push_back(Keys({Key::Enter}));
      f.push_back(Keys({Key::A}));
    } else {
      f.push_back(
          Keys(i % 3 == 0 ? std::initializer_list<Key>{Key::Num1} : std::initializer_list<Key>{}));
    }
  }
  return Text(start, f);
}

TEST(Replay, ARecordedSessionPlaysBackFrameForFrame) {
  TempFolder folder;
  // The session must hold what it should: hands with extra balls, a bonus game played, the menu
  // again. The first seed whose script meets all three is taken (seed 4 does today; should the
  // rules or the timing change, a later one will).
  ProgramOutcome played;
  bool extraBall = false, bonusPicked = false, menuAgain = false;
  for (const std::uint64_t seed : {4, 2, 12, 21, 33, 47}) {
    std::ofstream(folder / "script.txt") << Script(seed, 4000);
    played = RunProgram(folder, {"--headless", "--replay", (folder / "script.txt").string(),
                                 "--record", (folder / "session.txt").string(), "--dump-state"});
    ASSERT_EQ(played.status, 0) << played.err;
    std::string why;
    const auto session = ReplayFile::Read((folder / "session.txt").string(), why);
    ASSERT_TRUE(session) << why;
    bool bonusOpen = false;
    extraBall = bonusPicked = false;
    for (const ReplayFrame& frame : session->frames) {
      if (!frame.after) continue;
      extraBall = extraBall || frame.after->ballCount > 33;
      bonusPicked = bonusPicked || (bonusOpen && !frame.after->bonus);
      bonusOpen = frame.after->bonus;
    }
    menuAgain = played.Complaints("Show").size() >= 2;  // the menu's banner, shown again
    if (extraBall && bonusPicked && menuAgain) break;
  }
  EXPECT_TRUE(extraBall);
  EXPECT_TRUE(bonusPicked);
  EXPECT_TRUE(menuAgain);
  ASSERT_NE(played.out.find("hands="), std::string::npos);

  const ProgramOutcome again = RunProgram(
      folder, {"--headless", "--replay", (folder / "session.txt").string(), "--dump-state"});
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.out, played.out) << "the same last line";
  EXPECT_TRUE(again.Complaints("went another way").empty()) << again.err;
}

// A session recorded on the desktop backend (a window, real frame times) plays back headless to
// the same state: nothing the game does depends on which backend it runs on.
TEST(Replay, ASessionRecordedInAWindowPlaysBackHeadless) {
  TempFolder folder;
  const std::string file = (folder / "window.txt").string();
  const ProgramOutcome window = RunProgram(
      folder, {"--monkey", "1500", "--seed", "9", "--record", file, "--no-vsync", "--dump-state"});
  if (window.status == 1 && !window.Complaints("display:").empty())
    GTEST_SKIP() << "no desktop backend here: " << window.Complaints("display:")[0];
  ASSERT_EQ(window.status, 0) << window.err;
  const ProgramOutcome headless =
      RunProgram(folder, {"--headless", "--replay", file, "--dump-state"});
  EXPECT_EQ(headless.status, 0) << headless.err;
  EXPECT_EQ(headless.out, window.out);
}

// The recorded inputs changed (a key taken out, the checksum made to match): the replay stops at
// the first frame whose engine state differs from the recording's, says so, and exits with 1.
TEST(Replay, ARecordingWhoseInputsWereChangedIsFoundOut) {
  TempFolder folder;
  std::ofstream(folder / "script.txt") << Script(4, 1500);
  ASSERT_EQ(RunProgram(folder, {"--headless", "--replay", (folder / "script.txt").string(),
                                "--record", (folder / "session.txt").string()})
                .status,
            0);
  std::string why;
  auto session = ReplayFile::Read((folder / "session.txt").string(), why);
  ASSERT_TRUE(session) << why;
  // The first speed key goes: every ball after it comes at another time.
  std::vector<ReplayFrame> frames;
  for (const ReplayFrame& frame : session->frames) frames.push_back(frame);
  for (ReplayFrame& frame : frames) {
    if (!frame.events.empty()) {
      frame.events.clear();
      break;
    }
  }
  std::ofstream(folder / "changed.txt") << Text(session->start, frames);
  const ProgramOutcome changed = RunProgram(
      folder, {"--headless", "--replay", (folder / "changed.txt").string(), "--dump-state"});
  EXPECT_EQ(changed.status, 1);
  const auto lines = changed.Complaints("went another way: after frame ");
  ASSERT_EQ(lines.size(), 1u) << changed.err;
  EXPECT_NE(lines[0].find(" where the recording has credit="), std::string::npos) << lines[0];
}

// Files that are no recording to play, each told in one line with exit status 2, never a crash.
TEST(Replay, AFileThatIsNoRecordingIsRefusedInOneLine) {
  TempFolder folder;
  const std::string good = Script(4, 300);
  std::string flipped = good;
  flipped[flipped.find("\nk S\n") + 3] = 'T';  // another key, the checksum left as it was
  std::string extraLine = good + "f 0.1\n";
  std::string why;
  const auto parsed = ReplayFile::Parse(good, why);
  ASSERT_TRUE(parsed) << why;
  // The end line's frame count changed, its checksum made to match.
  const std::string body = good.substr(0, good.rfind("end "));
  const std::string recounted =
      body + ReplayFile::End(parsed->frames.size() - 1, ReplayFile::Checksum(body));
  // A frame of more than a second, the file otherwise sound: refused before anything plays.
  std::vector<ReplayFrame> slow;
  for (const ReplayFrame& frame : parsed->frames) slow.push_back(frame);
  slow[30].dt = 1.5f;
  const std::string slowFrame = Text(parsed->start, slow);
  // Clocks the free-credit timer cannot work with, at the start and on the way.
  ReplayStart start;
  start.screen = {1280, 720};
  auto withClocks = [&](std::int64_t first, std::optional<std::int64_t> later) {
    start.clock = first;
    ReplayFrame frame = Keys({}, 0);
    frame.clock = later;
    return Text(start, {Keys({}, 0), frame});
  };
  struct Case {
    const char* what;
    std::string text;
    const char* says;
  };
  const Case cases[] = {
      {"cut short", good.substr(0, good.size() / 2), "cut short"},
      {"no end line", good.substr(0, good.rfind("end ")), "frames (no end line)"},
      {"a changed byte", flipped, "damaged: its checksum does not match"},
      {"more after the end", extraLine, "damaged at line"},
      {"another frame count", recounted, "frames and holds"},
      {"a frame time above a second", slowFrame, "a bad frame time"},
      {"a bad line", std::string(ReplayFile::magic) + "1\nseed x\n", "damaged at line 2"},
      {"another program's file", "PNG\x89 not a recording", "not a recording of this game"},
      {"empty", "", "not a recording of this game"},
      {"a later version", std::string(ReplayFile::magic) + "9\n", "version 9 of the format"},
      {"the latest clock", withClocks(INT64_MAX, {}), "outside what the game can hold"},
      {"the earliest clock", withClocks(INT64_MIN, {}), "outside what the game can hold"},
      {"a clock on the way", withClocks(1'800'000'000, INT64_MIN), "line 10: the clock"},
      {"a clock past 2106", withClocks(1'800'000'000, std::int64_t{1} << 32), "line 10: the clock"},
      {"terminal controls",
       std::string(ReplayFile::magic) + "1\nseed 4\n\033]0;PWNED\a\033[2J\xff\n",
       "damaged at line 3 (\"\\x1b]0;PWNED\\x07\\x1b[2J\\xff\")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(folder / "bad.txt", std::ios::binary) << c.text;
    const ProgramOutcome outcome =
        RunProgram(folder, {"--headless", "--replay", (folder / "bad.txt").string()});
    EXPECT_EQ(outcome.status, 2);
    ASSERT_EQ(outcome.ErrLines().size(), 1u) << outcome.err;
    EXPECT_EQ(outcome.ErrLines()[0].rfind("bingo-cascade: cannot replay ", 0), 0u);
    EXPECT_NE(outcome.err.find(c.says), std::string::npos) << outcome.err;
    // What reaches the terminal is printable, whatever the file held.
    for (const char byte : outcome.err)
      EXPECT_TRUE(byte == '\n' || (byte >= 0x20 && byte < 0x7f)) << outcome.err;
  }
  const ProgramOutcome missing =
      RunProgram(folder, {"--headless", "--replay", (folder / "none.txt").string()});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.ErrLines().size(), 1u) << missing.err;
}

// A long recording takes memory in proportion to what it holds: two million frames (8 MB of
// text), played to a quit at the third, within 100 MB (it took over 200).
TEST(Replay, ALongRecordingIsHeldCompactly) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "a sanitizer's own memory says nothing of the game's";
#endif
  TempFolder folder;
  ReplayStart start;
  start.seed = 7;
  start.clock = 1'800'000'000;
  start.screen = {1280, 720};
  std::string text = ReplayFile::Header(start);
  ReplayFrame quit = Keys({}, 0);
  quit.events.push_back({InputEvent::Type::Quit, {}, Key::None, 0, 0});
  constexpr std::size_t frames = 2'000'000;
  text.reserve(text.size() + frames * 4 + 64);
  text += ReplayFile::Frame(Keys({}, 0)) + ReplayFile::Frame(Keys({}, 0)) + ReplayFile::Frame(quit);
  for (std::size_t i = 3; i < frames; ++i) text += "f 0\n";
  text += ReplayFile::End(frames, ReplayFile::Checksum(text));
  std::ofstream(folder / "long.txt", std::ios::binary) << text;
  text = {};
  const ProgramOutcome run =
      RunProgram(folder, {"--headless", "--replay", (folder / "long.txt").string()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_LT(run.peakKiB, 100 * 1024);
}

// Any damage to a recording, read in this process: a byte changed, a cut anywhere, a line
// doubled or dropped. None is taken for a recording, and none makes the reader fall over.
TEST(Replay, NoDamageIsTakenForARecording) {
  const std::string good = Script(4, 60);
  std::string why;
  ASSERT_TRUE(ReplayFile::Parse(good, why)) << why;
  std::uint64_t state = 12345;
  auto next = [&state](std::size_t n) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<std::size_t>((state >> 33) % n);
  };
  for (int i = 0; i < 3000; ++i) {
    std::string bad = good;
    const std::size_t at = next(good.size());
    switch (i % 4) {
      case 0:
        bad[at] = static_cast<char>(bad[at] ^ (1 + next(255)));
        break;
      case 1:
        bad.resize(at);
        break;
      case 2: {
        const std::size_t line = good.rfind('\n', at) + 1, end = good.find('\n', at) + 1;
        bad.insert(end, good.substr(line, end - line));
        break;
      }
      case 3: {
        const std::size_t line = good.rfind('\n', at) + 1, end = good.find('\n', at) + 1;
        bad.erase(line, end - line);
        break;
      }
    }
    why.clear();
    if (bad == good) continue;  // a line of nothing doubled or dropped
    EXPECT_FALSE(ReplayFile::Parse(bad, why)) << "damage " << i << " at " << at;
    EXPECT_FALSE(why.empty());
  }
}

}  // namespace
