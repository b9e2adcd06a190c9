// The data folder under attack while the game runs or before it starts: a second game on it,
// the store deleted or replaced under the game, odd files beside the store, a store that is a
// link. Each gets one line, and nothing of the game's progress is lost.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "ProgramUnderTest.h"
#include "SqliteFile.h"
#include "platform/services/LoggedPrefs.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* savedStore =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
    "INSERT INTO prefs VALUES ('PCREDIT', 777), ('PLASTDAILY', 0), ('PJACKPOT1', 40000000);";

// Polls until done() holds or the time is up.
bool WaitFor(const std::function<bool()>& done, int seconds = 30) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

std::size_t LineCount(const fs::path& file) {
  const std::string text = FileText(file);
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

std::string LastLine(const fs::path& file) {
  std::string text = FileText(file);
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text.substr(text.rfind('\n') + 1);
}

// The store as the saves' log writes it: the three values, then the kept hands' summary.
std::string SavedLine(const fs::path& store) {
  std::map<std::int64_t, std::string> records;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* rows = nullptr;
    sqlite3_prepare_v2(db, "SELECT number, text FROM records", -1, &rows, nullptr);
    while (sqlite3_step(rows) == SQLITE_ROW)
      records.emplace(sqlite3_column_int64(rows, 0),
                      reinterpret_cast<const char*>(sqlite3_column_text(rows, 1)));
    sqlite3_finalize(rows);
  }
  sqlite3_close(db);
  return "PCREDIT=" + std::to_string(SavedValue(store, "PCREDIT")) +
         " PLASTDAILY=" + std::to_string(SavedValue(store, "PLASTDAILY")) +
         " PJACKPOT1=" + std::to_string(SavedValue(store, "PJACKPOT1")) +
         " RECORDS=" + LoggedPrefs::Digest(records);
}

TEST(DataFolder, ASecondGameOnAHeldFolderIsRefusedAndAKilledOneHoldsNothing) {
  TempFolder folder;
  // The default folder: a window run would play there too.
  const fs::path data = folder / "xdg" / "bingo-cascade";
  auto first =
      StartProgram(folder, {"--headless", "--monkey", "100000000", "--data-dir", data.string()}, {},
                   false, "first");
  const std::string pid = std::to_string(first->Pid());
  ASSERT_TRUE(WaitFor([&] { return FileText(data / "lock") == pid + "\n"; }));
  for (const auto& args : {std::vector<std::string>{"--headless", "--autoplay", "--frames", "60",
                                                    "--data-dir", data.string()},
                           std::vector<std::string>{"--frames", "5", "--nosound"}}) {
    SCOPED_TRACE(args.back());
    const ProgramOutcome second = RunProgram(folder, args);
    if (second.status == 1 && !second.Complaints("display:").empty()) continue;  // no desktop
    EXPECT_EQ(second.status, 2) << second.err;
    const auto lines = second.Complaints("cannot start");
    ASSERT_EQ(lines.size(), 1u) << second.err;
    EXPECT_EQ(lines[0], "bingo-cascade: cannot start: " + data.string() +
                            " is in use by another game (process " + pid + ")");
  }
  // Runs kept in memory take no lock.
  EXPECT_EQ(RunProgram(folder, {"--headless", "--frames", "60"}).status, 0);

  first->Signal(SIGKILL);
  EXPECT_EQ(first->Wait().status, 128 + SIGKILL);
  const ProgramOutcome after = RunProgram(
      folder, {"--headless", "--autoplay", "--frames", "60", "--data-dir", data.string()});
  EXPECT_EQ(after.status, 0) << after.err;
}

// The store deleted, then another file renamed over it: each save finds the file at its path is
// not the one it opened, makes the store again there, and the game's progress is all in it.
TEST(DataFolder, AStoreDeletedOrReplacedUnderTheGameIsMadeAgainWithEverything) {
  TempFolder folder;
  const fs::path data = folder / "data";
  fs::create_directories(data);
  const fs::path store = data / "prefs.sqlite3", log = folder / "saves.txt";
  auto game = StartProgram(folder, {"--headless", "--autoplay", "--frames", "1000000", "--data-dir",
                                    data.string(), "--log-saves", log.string()});
  ASSERT_TRUE(WaitFor([&] { return LineCount(log) >= 2; })) << FileText(folder / "program.err");
  fs::remove(store);
  ASSERT_TRUE(WaitFor([&] { return LineCount(log) >= 4; })) << FileText(folder / "program.err");
  std::ofstream(folder / "other") << "another file";
  fs::rename(folder / "other", store);
  ASSERT_TRUE(WaitFor([&] { return LineCount(log) >= 6; })) << FileText(folder / "program.err");
  game->Signal(SIGTERM);
  const ProgramOutcome run = game->Wait();
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.Complaints("was deleted or replaced while the game ran, made again").size(), 2u)
      << run.err;
  EXPECT_TRUE(run.Complaints("cannot save").empty()) << run.err;
  EXPECT_EQ(SavedLine(store), LastLine(log)) << "the last save is in the store, kept hands too";
}

// A journal, -wal or -shm that is not a regular file is moved aside with a line and the saved
// game is played on (a FIFO journal hung the start; a folder one made a fresh game).
TEST(DataFolder, FilesBesideTheStoreThatAreNotRegularFilesAreMovedAside) {
  struct Case {
    const char* what;
    const char* suffix;
    std::function<void(const fs::path&)> make;
  };
  const Case cases[] = {
      {"a FIFO journal", "-journal", [](const fs::path& p) { mkfifo(p.c_str(), 0644); }},
      {"a folder journal", "-journal", [](const fs::path& p) { fs::create_directory(p); }},
      {"a -wal link", "-wal", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
      {"a -shm folder", "-shm", [](const fs::path& p) { fs::create_directory(p); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const fs::path data = folder / "data";
    fs::create_directories(data);
    RunSql(data / "prefs.sqlite3", savedStore);
    const fs::path odd = data / (std::string("prefs.sqlite3") + c.suffix);
    c.make(odd);
    const ProgramOutcome run = RunProgram(
        folder, {"--headless", "--frames", "30", "--data-dir", data.string(), "--dump-state"});
    EXPECT_EQ(run.status, 0) << run.err;
    const auto lines = run.Complaints("prefs:");
    ASSERT_EQ(lines.size(), 1u) << run.err;
    EXPECT_EQ(lines[0].rfind("prefs: " + odd.string() + " is not a regular file, moved aside as " +
                                 odd.string() + ".not-a-file-",
                             0),
              0u)
        << lines[0];
    EXPECT_EQ(run.out.rfind("credit=777 ", 0), 0u) << "the saved game: " << run.out;
  }
}

// A store that is a link: followed to a regular file, anything else refused before SQLite opens
// it (it left a journal beside a device's node).
TEST(DataFolder, AStoreThatIsALinkIsFollowedOnlyToARegularFile) {
  TempFolder folder;
  const fs::path elsewhere = folder / "elsewhere";
  fs::create_directories(elsewhere);
  mkfifo((elsewhere / "fifo").c_str(), 0644);
  RunSql(elsewhere / "saved.sqlite3", savedStore);
  for (const char* target : {"fifo", "folder", "nothing", "saved.sqlite3"}) {
    SCOPED_TRACE(target);
    if (std::string(target) == "folder") fs::create_directories(elsewhere / target);
    const fs::path data = folder / (std::string("data-") + target);
    fs::create_directories(data);
    fs::create_symlink(elsewhere / target, data / "prefs.sqlite3");
    const ProgramOutcome run = RunProgram(
        folder, {"--headless", "--frames", "30", "--data-dir", data.string(), "--dump-state"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(fs::exists(elsewhere / (std::string(target) + "-journal")));
    if (std::string(target) == "saved.sqlite3") {
      EXPECT_TRUE(run.Complaints("prefs:").empty()) << run.err;
      EXPECT_EQ(run.out.rfind("credit=777 ", 0), 0u) << run.out;
      EXPECT_TRUE(fs::is_symlink(data / "prefs.sqlite3"));
      continue;
    }
    EXPECT_EQ(run.Complaints("prefs: cannot use " + data.string() + " (" +
                             (data / "prefs.sqlite3").string() +
                             ": it is a link to something that is not a regular file)")
                  .size(),
              1u)
        << run.err;
    EXPECT_FALSE(fs::exists(elsewhere / "nothing"));
  }
}

}  // namespace
