// Hostile inputs to the whole program: a saved game that is garbage, empty, another program's,
// read-only or on a full disk; pictures and sounds that are not what their names say; bad
// options. Each gets one clear line, the game goes on (a few hands of auto play), and no file of
// the player's is destroyed: an unusable one is kept aside whole.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ProgramUnderTest.h"
#include "SmallDisk.h"
#include "SqliteFile.h"
#include "platform/sound/PcmClip.h"
#include "platform/sound/WavFile.h"

namespace fs = std::filesystem;

namespace {

// Ten seconds of auto play, headless: a hand or two, each one saved.
const std::vector<std::string> play = {"--headless", "--autoplay", "--frames", "600",
                                       "--dump-state"};

std::vector<std::string> With(std::vector<std::string> args, std::vector<std::string> more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

std::vector<fs::path> Aside(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().filename().string().starts_with("prefs.sqlite3.")) found.push_back(e.path());
  return found;
}

// The game played on for some hands: it ended well and its last line says so. (--frames counts
// frames of 1/60 s on the desktop backend too, however fast they are drawn.)
void ExpectPlayedOn(const ProgramOutcome& run) {
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.rfind("credit=", 0), 0u) << run.out;
  EXPECT_EQ(run.out.find("hands=0 "), std::string::npos) << "no hand was played: " << run.out;
}

constexpr const char* ours =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);";

// The credit the run started with, from its last line: credit less what it paid plus what it took.
std::int64_t StartCredit(const ProgramOutcome& run) {
  const auto field = [&](const std::string& name) -> std::int64_t {
    const std::size_t at = run.out.find(name + "=");
    return at == std::string::npos ? -1 : std::stoll(run.out.substr(at + name.size() + 1));
  };
  return field("credit") - field("creditOut") + field("creditIn");
}

TEST(HostileSave, AnUnusableStoreIsKeptAsideWholeAndTheGameStartsAfresh) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
    const char* says;
  };
  const Case cases[] = {
      {"garbage", [](const fs::path& f) { std::ofstream(f) << std::string(3000, '#'); },
       " is damaged ("},
      {"another program's tables",
       [](const fs::path& f) { RunSql(f, "CREATE TABLE mail(id INTEGER, body TEXT);"); },
       " is not a store of ours ("},
      {"our table's name with other columns",
       [](const fs::path& f) { RunSql(f, "CREATE TABLE prefs(name TEXT, score REAL);"); },
       " is not a store of ours ("},
      {"our table without NOT NULL",
       [](const fs::path& f) {
         RunSql(f,
                "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER);"
                "INSERT INTO prefs VALUES ('PCREDIT', 1), ('PJACKPOT1', 50000000);");
       },
       " is not a store of ours ("},
      {"text values",
       [](const fs::path& f) {
         RunSql(f, std::string(ours) + "INSERT INTO prefs VALUES ('PCREDIT', 'plenty');");
       },
       " is not a store of ours ("},
      {"another program's records table",
       [](const fs::path& f) {
         RunSql(f,
                std::string(ours) + "CREATE TABLE records(number INTEGER, text TEXT, who TEXT);");
       },
       " is not a store of ours ("},
      {"a record that is a blob",
       [](const fs::path& f) {
         RunSql(f, std::string(ours) +
                       "CREATE TABLE records(number INTEGER PRIMARY KEY NOT NULL, text TEXT NOT "
                       "NULL); INSERT INTO records VALUES (3, x'0102');");
       },
       " is not a store of ours ("},
      {"64-bit values",
       [](const fs::path& f) {
         RunSql(f, std::string(ours) + "INSERT INTO prefs VALUES ('PCREDIT', 9876543210);");
       },
       " is not a store of ours ("},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const fs::path data = folder / "data";
    fs::create_directories(data);
    const fs::path file = data / "prefs.sqlite3";
    c.make(file);
    const std::string original = FileText(file);
    const ProgramOutcome run = RunProgram(folder, With(play, {"--data-dir", data.string()}));
    ExpectPlayedOn(run);
    const auto lines = run.Complaints("prefs:");
    ASSERT_EQ(lines.size(), 1u) << run.err;
    EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
    const auto aside = Aside(data);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(FileText(aside[0]), original) << "kept whole";
    EXPECT_EQ(run.out.rfind("credit=", 0), 0u);
    EXPECT_GT(SavedValue(file, "PJACKPOT1"), 0) << "a fresh store, saved in";
    EXPECT_EQ(StartCredit(run), 10000) << "a first start: " << run.out;
  }

  TempFolder folder;
  const fs::path data = folder / "data";
  fs::create_directories(data);
  std::ofstream(data / "prefs.sqlite3").close();
  const ProgramOutcome run = RunProgram(folder, With(play, {"--data-dir", data.string()}));
  ExpectPlayedOn(run);
  EXPECT_EQ(run.Complaints("prefs:"),
            std::vector<std::string>{"prefs: " + (data / "prefs.sqlite3").string() +
                                     " was empty, starting afresh"});
}

// Kept hands edited by hand or cut short: each left out of the recall with one line, the others
// printed, and the game plays on numbering its hands after the highest kept.
TEST(HostileSave, ADamagedKeptHandIsLeftOutOfTheRecallAndTheGameGoesOn) {
  TempFolder folder;
  const fs::path data = folder / "data";
  // A seed that plays two hands at least in the time given.
  ExpectPlayedOn(RunProgram(folder, With(play, {"--data-dir", data.string(), "--seed", "7"})));
  const fs::path file = data / "prefs.sqlite3";
  RunSql(file,
         "UPDATE records SET text = substr(text, 1, 40) WHERE number = 1; INSERT INTO records "
         "VALUES (7, 'hand=7 bet=1000'); INSERT INTO records VALUES (8, '');");
  const ProgramOutcome recall = RunProgram(folder, {"--recall", "--data-dir", data.string()});
  EXPECT_EQ(recall.status, 0) << recall.err;
  EXPECT_EQ(recall.Complaints("recall:"),
            (std::vector<std::string>{"recall: kept hand 1 is damaged, left out",
                                      "recall: kept hand 7 is damaged, left out",
                                      "recall: kept hand 8 is damaged, left out"}));
  EXPECT_EQ(recall.out.rfind("hand 2, ", 0), 0u) << recall.out;
  const ProgramOutcome json = RunProgram(folder, {"--recall-json", "--data-dir", data.string()});
  EXPECT_NE(json.out.find("{\"hand\":2,"), std::string::npos) << json.out;

  ExpectPlayedOn(RunProgram(folder, With(play, {"--data-dir", data.string()})));
  const ProgramOutcome after = RunProgram(folder, {"--recall", "--data-dir", data.string()});
  EXPECT_NE(after.out.find("\nhand 9, "), std::string::npos) << "numbered on: " << after.out;
}

// A store the player may read but not write: the saved credit is played on, in memory.
TEST(HostileSave, AReadOnlyStoreIsPlayedOnInMemoryAndLeftAsItWas) {
  using fs::perms;
  const perms open = perms::owner_all | perms::group_read | perms::group_exec | perms::others_read |
                     perms::others_exec;
  const perms readOnly = perms::owner_read | perms::group_read | perms::others_read;
  const perms enterOnly = readOnly | perms::owner_exec | perms::group_exec | perms::others_exec;
  struct Case {
    const char* what;
    perms folder, file;
  };
  for (const Case& c : {Case{"a read-only file", open, readOnly},
                        Case{"a read-only folder", enterOnly, readOnly | perms::owner_write}}) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    fs::permissions(folder.Path(), open);
    const fs::path data = folder / "data";
    fs::create_directories(data);
    const fs::path file = data / "prefs.sqlite3";
    RunSql(file, std::string(ours) +
                     "INSERT INTO prefs VALUES ('PCREDIT', 777), ('PLASTDAILY', 0), "
                     "('PJACKPOT1', 40000000);");
    fs::permissions(file, c.file);
    fs::permissions(data, c.folder);
    const std::string before = FileText(file);
    const ProgramOutcome run =
        RunProgram(folder, With(play, {"--data-dir", data.string()}), {}, true);
    fs::permissions(data, open);
    if (run.status == programOutOfReach)
      GTEST_SKIP() << "the unprivileged user this run drops to cannot reach " << folder.Path()
                   << ", where a copy of the program was put";
    ExpectPlayedOn(run);
    const auto lines = run.Complaints("prefs:");
    ASSERT_EQ(lines.size(), 1u) << run.err;
    EXPECT_NE(lines[0].find("cannot save to"), std::string::npos) << lines[0];
    EXPECT_NE(run.out.find("creditIn="), std::string::npos);
    EXPECT_NE(run.out.rfind("credit=", 0), std::string::npos);
    EXPECT_EQ(FileText(file), before);
    EXPECT_TRUE(Aside(data).empty());
  }
}

// A data folder on a full disk: the saves that cannot be written are told once and the game
// goes on; what was saved before stays on the disk.
TEST(HostileSave, OnAFullDiskTheSavedGameStaysAndTheGameGoesOn) {
  TempFolder folder;
  SmallDisk disk(folder / "disk", 256);
  if (!disk.Mounted()) GTEST_SKIP() << "no full file system to play on: " << disk.Why();
  const fs::path data = disk.Path() / "bingo-cascade";
  ASSERT_EQ(RunProgram(folder, With(play, {"--data-dir", data.string()})).status, 0);
  const fs::path file = data / "prefs.sqlite3";
  const std::int64_t credit = SavedValue(file, "PCREDIT"), jackpot = SavedValue(file, "PJACKPOT1");
  ASSERT_GT(jackpot, 0);
  disk.Fill();
  const ProgramOutcome run = RunProgram(folder, With(play, {"--data-dir", data.string()}));
  disk.Free();
  ExpectPlayedOn(run);
  const auto lines = run.Complaints("prefs:");
  ASSERT_EQ(lines.size(), 1u) << run.err;
  EXPECT_NE(lines[0].find("(database or disk is full)"), std::string::npos) << lines[0];
  EXPECT_EQ(SavedValue(file, "PCREDIT"), credit);
  EXPECT_EQ(SavedValue(file, "PJACKPOT1"), jackpot);
  EXPECT_TRUE(Aside(data).empty());
}

// The game's pictures and sounds replaced by files that are not what their names say, damaged
// or far too large: each told once, the game played on with what remains.
TEST(HostileAssets, BadPicturesAndSoundsAreToldOnceAndTheGameGoesOn) {
  TempFolder folder;
  const fs::path assets = folder / "assets";
  fs::create_directories(assets);
  fs::copy(BC_ASSETS "/sprites", assets / "sprites", fs::copy_options::recursive);
  fs::create_directories(assets / "sounds");
  const std::string png = FileText(BC_ASSETS "/../tests/platform/services/block-20x10.png");
  std::ofstream(assets / "sprites" / "ball01.svg") << "not a picture at all";
  fs::remove(assets / "sprites" / "heart.svg");
  std::ofstream(assets / "sprites" / "heart.png", std::ios::binary) << png.substr(0, 30);
  std::ofstream(assets / "sprites" / "marker.svg", std::ios::binary) << png;
  std::ofstream(assets / "sounds" / "sndPay.wav") << "a shopping list";
  std::ofstream(assets / "sounds" / "sndBall.wav").close();
  PcmClip clip;
  clip.sampleRate = 8000;
  clip.samples.assign(800, 0);
  ASSERT_TRUE(WavFile::Write((assets / "sounds" / "sndBallExtra.wav").string(), clip));
  fs::resize_file(assets / "sounds" / "sndBallExtra.wav", std::uintmax_t{3} << 30);

  std::vector<std::vector<std::string>> runs{With(play, {"--assets", assets.string()})};
  // And on the desktop backend where this build has it (its loaders are not the headless ones).
  if (RunProgram(folder, {"--frames", "1", "--nosound"}).status == 0)
    runs.push_back({"--autoplay", "--frames", "600", "--dump-state", "--no-vsync", "--assets",
                    assets.string()});
  for (const auto& args : runs) {
    SCOPED_TRACE(args[0]);
    const ProgramOutcome run = RunProgram(folder, args);
    ExpectPlayedOn(run);
    const std::string sprites = (assets / "sprites").string();
    for (const char* name : {"ball01", "heart", "marker"}) {
      const std::string line = "resources: no sprite " + std::string(name) + " (" + sprites + "/" +
                               name + ".svg or .png)";
      EXPECT_EQ(run.Complaints(line).size(), 1u) << run.err;
    }
    const std::string sounds = (assets / "sounds").string();
    EXPECT_EQ(run.Complaints("audio: cannot read " + sounds + "/sndPay.wav").size(), 1u);
    EXPECT_EQ(run.Complaints("audio: cannot read " + sounds + "/sndBall.wav").size(), 1u);
    EXPECT_EQ(run.Complaints("audio: cannot read " + sounds +
                             "/sndBallExtra.wav (3072 MB, more than the 32 MB a clip may take)")
                  .size(),
              1u)
        << run.err;
    EXPECT_TRUE(run.Complaints("audio: no clip").empty()) << "the synthesised clip stands in";
  }
}

// Names and bytes that would drive the terminal (its title set, the screen cleared), in a data
// folder's name, an assets folder's and an option: shown escaped, every line printable.
TEST(HostileOptions, TerminalControlsInNamesAreShownEscaped) {
  TempFolder folder;
  const std::string controls = "\033]0;PWNED\a\033[2J\xff";
  const fs::path data = folder / ("data" + controls);
  fs::create_directories(data);
  std::ofstream(data / "prefs.sqlite3") << std::string(3000, '#');
  const std::vector<std::vector<std::string>> cases = {
      {"--headless", "--frames", "5", "--data-dir", data.string()},
      {"--headless", "--assets", (folder / controls).string()},
      {"--lang", controls},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(args[1]);
    const ProgramOutcome run = RunProgram(folder, args);
    EXPECT_NE(run.err.find("\\x1b]0;PWNED\\x07\\x1b[2J\\xff"), std::string::npos) << run.err;
    for (const char byte : run.err)
      EXPECT_TRUE(byte == '\n' || (byte >= 0x20 && byte < 0x7f)) << run.err;
  }
}

// A bad option or setting: one line naming it, exit status 2, nothing played or saved.
TEST(HostileOptions, ABadOptionOrSettingIsOneLineAndExitStatusTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {"--window", "10x10"},
      {"--window", "wide"},
      {"--lang", "xx"},
      {"--frames", "0"},
      {"--seed", "-3"},
      {"--seed", "lots"},
      {"--seed", "18446744073709551616"},
      {"--monkey", "0"},
      {"--auto-extra", "99"},
      {"--replay", ""},
      {"--record", ""},
      {"--record", "/no/such/folder/session.txt"},
      {"--log-saves", "/no/such/folder/saves.txt"},
      {"--data-dir", ""},
      {"--headless", "--screenshot", "shot.png"},
      {"--monkey", "5", "--simulator"},
      {"--setting", "more-games-url"},
      {"--setting", "more-games-url=ftp://example.org/"},
      {"--setting", "banner-unit="},
      {"--setting", "colour=green"},
      {"--no-such-option"},
  };
  TempFolder folder;
  for (const auto& args : cases) {
    SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : ""));
    const ProgramOutcome run = RunProgram(folder, args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.ErrLines().size(), 1u) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
  }
  EXPECT_FALSE(fs::exists(folder / "xdg")) << "nothing saved";
}

}  // namespace
