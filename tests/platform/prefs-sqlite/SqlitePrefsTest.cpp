// The saved state on disk when things go wrong: another program's database in our place, a
// read-only file or folder, a full disk, no home folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "FaultyVfs.h"
#include "ScopedEnv.h"
#include "SmallDisk.h"
#include "SqliteFile.h"
#include "TempFolder.h"
#include "platform/prefs-sqlite/SqlitePrefs.h"
#include "platform/services/CapturedLog.h"
#include "platform/services/MemoryPrefs.h"

namespace fs = std::filesystem;

namespace {

// These tests put SqlitePrefs before folders and files that are foreign, damaged, read-only or
// full, and check what it makes of them. The usual path is to prepare a TempFolder, call Open with
// a CapturedLog, and see by dynamic_cast whether a SqlitePrefs or the in-memory fallback came
// back. Then the log lines are counted, values are written and read, and the bytes on disk are
// compared with those taken beforehand. A store is mostly opened a second time to show that what
// was saved outlives the first one. Checks on read-only files run in a child process, since root
// could write them anyway.
std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Matches the start of the name only, so whatever follows the prefix is free to vary. Directory
// order is unspecified, which is why callers look at the count, or at the one entry there is.
std::vector<fs::path> Aside(const fs::path& folder, const std::string& prefix) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
  }
  return found;
}

// A store made as every earlier version of the game made it.
constexpr const char* ours =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);";

// The records beside the values, as the game makes the table with its first record.
constexpr const char* records =
    "CREATE TABLE records (number INTEGER PRIMARY KEY NOT NULL, text TEXT NOT NULL);";

// Each case is a valid SQLite database that differs from our store in its tables, its columns or
// the kind of a value. One such difference must be enough to have the whole file set aside, even
// where the prefs table itself would work.
TEST(SqlitePrefsSchema, AnotherProgramsDatabaseIsKeptAsideAndAFreshStoreMade) {
  struct Case {
    const char* what;
    std::string sql;
  };
  const Case cases[] = {
      {"no primary key",  // every save appended a row and every read found the oldest
       "CREATE TABLE prefs(key TEXT, value INTEGER); INSERT INTO prefs VALUES ('PCREDIT', 1);"},
      {"no NOT NULL",  // a missing value would read as absent, and our saves would fill it in
       "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER);"
       "INSERT INTO prefs VALUES ('PCREDIT', 1), ('PJACKPOT1', 50000000);"},
      {"other columns",
       "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL, note TEXT);"},
      {"a view", std::string(ours) + "CREATE VIEW total AS SELECT sum(value) FROM prefs;"},
      {"a trigger", std::string(ours) +
                        "CREATE TRIGGER wipe AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END;"},
      {"an index", std::string(ours) + "CREATE INDEX byValue ON prefs(value);"},
      {"a table beside ours", std::string(ours) + "CREATE TABLE scores(name TEXT, points INT);"},
      {"only another table", "CREATE TABLE contacts(name TEXT, phone TEXT);"},
      {"a text value", std::string(ours) + "INSERT INTO prefs VALUES ('PCREDIT', 'lots');"},
      {"a 64-bit value",
       std::string(ours) + "INSERT INTO prefs VALUES ('PJACKPOT1', 99999999999);"},
      {"a blob as key", std::string(ours) + "INSERT INTO prefs VALUES (x'01', 5);"},
      {"a records table of other columns",
       std::string(ours) + "CREATE TABLE records(id INTEGER PRIMARY KEY, body BLOB);"},
      {"a record that is a blob",
       std::string(ours) + records + "INSERT INTO records VALUES (1, x'00ff');"},
      {"records and no prefs", records},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const fs::path file = folder / SqlitePrefs::fileName;
    RunSql(file, c.sql);
    // Taken after RunSql and before Open, so the comparison below shows any byte that opening or
    // saving changed in the other program's file.
    const std::string original = Contents(file);
    CapturedLog log;
    {
      // The block ends this store's life before the folder is searched and the store opened again,
      // so the 8 read later comes from the disk.
      auto prefs = SqlitePrefs::Open(folder.Path(), log);
      ASSERT_NE(dynamic_cast<SqlitePrefs*>(prefs.get()), nullptr);
      // The same key is saved twice on purpose: 7 and then 8 must leave 8 to be read. A table
      // without a primary key could hold both rows and give back the older one.
      prefs->Write({{"PCREDIT", 7}});
      prefs->Write({{"PCREDIT", 8}});
    }
    // An ASSERT, because the next line takes the first element and would read past the end of an
    // empty list.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("is not a store of ours"), std::string::npos) << log.lines[0];
    const auto aside = Aside(folder.Path(), "prefs.sqlite3.not-ours-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(Contents(aside[0]), original) << "kept whole, nothing of ours written into it";
    auto again = SqlitePrefs::Open(folder.Path(), log);
    EXPECT_EQ(again->Read("PCREDIT", 0), 8);
    // Two of the cases hold a PJACKPOT1, 50000000 and 99999999999. Reading the default 0 shows
    // that neither was carried over into the fresh store.
    EXPECT_EQ(again->Read("PJACKPOT1", 0), 0) << "nothing of the other program's read";
    EXPECT_EQ(log.lines.size(), 1u) << "the fresh store is ours";
  }
}

// A file that is no database (garbage, a store cut short) is damaged: kept aside whole, with one
// line, and the game starts afresh. A file of no bytes holds nothing to keep.
TEST(SqlitePrefsDamage, AnUnreadableFileIsKeptAsideAndAFreshStoreMade) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
  };
  const Case cases[] = {
      {"garbage", [](const fs::path& file) { std::ofstream(file) << std::string(4096, 'x'); }},
      {"a store cut short",
       [](const fs::path& file) {
         // The store is made whole first and then cut to its first 4096 bytes. The SQLite header
         // at the start survives, but with pages of that size the table and its key index lay
         // further on, so the file looks like a database until its content is needed.
         RunSql(file, std::string(ours) + "INSERT INTO prefs VALUES ('PCREDIT', 4242);");
         fs::resize_file(file, 4096);
       }},
      {"a page of zeros",
       [](const fs::path& file) { std::ofstream(file) << std::string(512, '\0'); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const fs::path file = folder / SqlitePrefs::fileName;
    c.make(file);
    // Has to be read before Open, which moves the file away and puts a new store under its name.
    const std::string original = Contents(file);
    CapturedLog log;
    auto prefs = SqlitePrefs::Open(folder.Path(), log);
    ASSERT_NE(dynamic_cast<SqlitePrefs*>(prefs.get()), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    // The text stops at the open parenthesis: a reason follows it, and that may differ between
    // garbage, a cut file and zeros.
    EXPECT_NE(log.lines[0].find(" is damaged ("), std::string::npos) << log.lines[0];
    prefs->Write({{"PCREDIT", 7}});
    EXPECT_EQ(prefs->Read("PCREDIT", 0), 7);
    const auto aside = Aside(folder.Path(), "prefs.sqlite3.damaged-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(Contents(aside[0]), original) << "kept whole";
  }

  TempFolder folder;
  // Opening and closing the stream makes a file of length zero. Unlike the 512 zero bytes above,
  // it counts as empty and not as damaged, so the log has other words and no copy is kept.
  std::ofstream(folder / SqlitePrefs::fileName).close();
  CapturedLog log;
  auto prefs = SqlitePrefs::Open(folder.Path(), log);
  ASSERT_NE(dynamic_cast<SqlitePrefs*>(prefs.get()), nullptr);
  EXPECT_EQ(log.lines,
            std::vector<std::string>{"prefs: " + (folder / SqlitePrefs::fileName).string() +
                                     " was empty, starting afresh"});
  prefs->Write({{"PCREDIT", 9}});
  EXPECT_TRUE(Aside(folder.Path(), "prefs.sqlite3.").empty());
  // The first store is still open here, so the 9 is read through a second one on the same file.
  // That second start must add no line, as the file is no longer empty.
  EXPECT_EQ(SqlitePrefs::Open(folder.Path(), log)->Read("PCREDIT", 0), 9);
  EXPECT_EQ(log.lines.size(), 1u);
}

// A value changed by another hand while the game runs reads as absent; the next start finds the
// file is not ours and keeps it aside.
TEST(SqlitePrefsDamage, ValuesThatAreNotInt32ReadAsAbsent) {
  TempFolder folder;
  const fs::path file = folder / SqlitePrefs::fileName;
  CapturedLog log;
  auto prefs = SqlitePrefs::Open(folder.Path(), log);
  prefs->Write({{"PCREDIT", 5}, {"PJACKPOT1", 1}});
  // Done while prefs has the file open, as another program would do it. SQLite lets both values
  // in: 99999999999 fits its 64-bit integers though not an int32 (at most 2147483647), and 'lots'
  // stays text in an INTEGER column because it does not look like a number.
  RunSql(file,
         "UPDATE prefs SET value = 99999999999 WHERE key = 'PCREDIT';"
         "UPDATE prefs SET value = 'lots' WHERE key = 'PJACKPOT1';");
  // The default 10000 differs from the 5 saved before, so the result can only be the default and
  // not an old value remembered.
  EXPECT_EQ(prefs->Read("PCREDIT", 10000), 10000);
  EXPECT_EQ(prefs->Read("PJACKPOT1", 0), 0);
  // The running store goes before the next start, so that the file is judged by a new Open alone.
  // The result of that Open is dropped, as only the file set aside matters.
  prefs.reset();
  SqlitePrefs::Open(folder.Path(), log);
  EXPECT_EQ(Aside(folder.Path(), "prefs.sqlite3.not-ours-").size(), 1u);
}

// The parent of the wanted folder is an ordinary file, so creating the folder must fail, for root
// as well. No file modes are needed to provoke it.
TEST(SqlitePrefsFolder, AFolderThatCannotBeMadeGivesAStoreInMemory) {
  TempFolder root;
  std::ofstream(root / "a-file") << "not a folder";
  CapturedLog log;
  auto prefs = SqlitePrefs::Open(root / "a-file" / "bingo-cascade", log);
  EXPECT_NE(dynamic_cast<MemoryPrefs*>(prefs.get()), nullptr);
  ASSERT_EQ(log.lines.size(), 1u);
  // With a start position of 0, rfind can match only at the beginning, so a result of 0 means that
  // the line starts with this text. The same idiom is used further down.
  EXPECT_EQ(log.lines[0].rfind("prefs: cannot use ", 0), 0u) << log.lines[0];
  prefs->Write({{"PCREDIT", 3}});
  EXPECT_EQ(prefs->Read("PCREDIT", 0), 3) << "the game goes on in memory";
  EXPECT_EQ(Contents(root / "a-file"), "not a folder");
}

// The counterpart to the refused databases: the bare prefs table with an int32 value is accepted
// as it stands, without a log line and without a file set aside.
TEST(SqlitePrefsSchema, AStoreOfAnEarlierRunIsOurs) {
  TempFolder folder;
  RunSql(folder / SqlitePrefs::fileName,
         std::string(ours) + "INSERT INTO prefs VALUES ('PCREDIT', 4242);");
  CapturedLog log;
  auto prefs = SqlitePrefs::Open(folder.Path(), log);
  ASSERT_NE(dynamic_cast<SqlitePrefs*>(prefs.get()), nullptr);
  EXPECT_EQ(prefs->Read("PCREDIT", 0), 4242);
  EXPECT_TRUE(log.lines.empty());
  EXPECT_TRUE(Aside(folder.Path(), "prefs.sqlite3.").empty());
}

// A store of before the records gains their table with its first record, and loses nothing;
// each record replaces one of its number, and only the highest-numbered few are kept.
TEST(SqlitePrefsRecords, AnEarlierStoreGainsTheRecordsWithItsFirstSaveAndKeepsTheLastFew) {
  TempFolder folder;
  RunSql(folder / SqlitePrefs::fileName, std::string(ours) +
                                             "INSERT INTO prefs VALUES ('PCREDIT', 4242), "
                                             "('PJACKPOT1', 40000007), ('PLASTDAILY', 9);");
  CapturedLog log;
  {
    auto prefs = SqlitePrefs::Open(folder.Path(), log);
    ASSERT_NE(dynamic_cast<SqlitePrefs*>(prefs.get()), nullptr);
    EXPECT_TRUE(prefs->Records(10).empty());
    prefs->Write({{"PCREDIT", 4000}});
    EXPECT_TRUE(prefs->Records(10).empty()) << "a save without a record makes no table";
    // Each call saves a value and a record and keeps three records at most. After n = 5 the
    // numbers 3, 4 and 5 are left and PCREDIT is 4005.
    for (int n = 1; n <= 5; ++n)
      prefs->WriteWithRecord({{"PCREDIT", 4000 + n}}, {n, "hand " + std::to_string(n)}, 3);
    // Number 5 comes a second time: its text is replaced and the count stays at three, so 3 is not
    // pushed out. PCREDIT moves on to 4100 in the same call.
    prefs->WriteWithRecord({{"PCREDIT", 4100}}, {5, "hand 5 with its pick"}, 3);
  }
  auto again = SqlitePrefs::Open(folder.Path(), log);
  // Looking at the first line is fine here, since gtest evaluates the message only when the check
  // fails, and then the list is not empty.
  EXPECT_TRUE(log.lines.empty()) << log.lines[0];
  EXPECT_EQ(again->Read("PCREDIT", 0), 4100);
  EXPECT_EQ(again->Read("PJACKPOT1", 0), 40000007);
  EXPECT_EQ(again->Read("PLASTDAILY", 0), 9);
  const std::vector<PrefsRecord> kept = again->Records(10);
  // The three come back in rising order, 3, 4, 5. A smaller limit takes from the top end, which is
  // why Records(1) gives 5 and not 3.
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(kept[0].number, 3);
  EXPECT_EQ(kept[1].text, "hand 4");
  EXPECT_EQ(kept[2].text, "hand 5 with its pick");
  ASSERT_EQ(again->Records(1).size(), 1u);
  EXPECT_EQ(again->Records(1)[0].number, 5) << "the highest numbers first";
}

// Runs check in a child process that has no right to write what is read-only (root's is given
// up), so that read-only means the same whoever runs the tests. Returns the check's complaint,
// "" when it passed.
std::string WithoutRoot(const std::function<std::string()>& check) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return "no pipe";
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    std::string complaint;
    // The group is given up first: once the user is no longer root, setgid would be refused.
    // Someone who is not root keeps their own identity.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
      complaint = "cannot give up root";
    } else {
      complaint = check();
    }
    const ssize_t written = write(pipeEnds[1], complaint.data(), complaint.size());
    // Leaves at once, without the exit handlers and buffered output copied from the parent.
    // Returning instead would let the child run the remaining tests a second time.
    _exit(written == static_cast<ssize_t>(complaint.size()) ? 0 : 1);
  }
  // The parent must close its own copy of the write end. While it stays open, read never reports
  // the end and the loop below would wait for ever.
  close(pipeEnds[1]);
  std::string complaint;
  char buffer[512];
  // Emptied before waitpid, so that a complaint too long for the pipe cannot leave the child stuck
  // in write while the parent waits for it.
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) complaint.append(buffer, n);
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // A check that crashed sends nothing, which would look like a pass. The exit status tells the
  // two apart.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return "the check did not finish: " + complaint;
  return complaint;
}

TEST(SqlitePrefsReadOnly, TheSavedProgressIsReadAndTheGameGoesOnInMemory) {
  struct Case {
    const char* what;
    fs::perms folderMode, fileMode;
  };
  using fs::perms;
  const perms all = perms::owner_all | perms::group_all | perms::others_all;
  const perms readable = perms::owner_read | perms::group_read | perms::others_read;
  // A folder needs the execute right to be entered. With it but without write, the saved file can
  // be opened, yet no journal can be created beside it.
  const perms enterable = readable | perms::owner_exec | perms::group_exec | perms::others_exec;
  const Case cases[] = {
      {"read-only file", all, readable},
      {"read-only folder", enterable,
       all & ~(perms::owner_exec | perms::group_exec | perms::others_exec)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder root;
    const fs::path folder = root / "bingo-cascade";
    const fs::path file = folder / SqlitePrefs::fileName;
    {
      CapturedLog log;
      auto prefs = SqlitePrefs::Open(folder, log);
      prefs->Write({{"PCREDIT", 4242}, {"PLASTDAILY", 5}, {"PJACKPOT1", 40000001}});
    }
    // The block above has closed the store by now, so these are its final bytes.
    const std::string before = Contents(file);
    // The child may run as another user, who has to pass through the temporary root to reach the
    // folder.
    fs::permissions(root.Path(), enterable);
    fs::permissions(file, c.fileMode);
    fs::permissions(folder, c.folderMode);

    // A failed EXPECT in the child would be lost to the parent's gtest, so the check returns its
    // complaint as text, and "" means that it passed.
    const std::string complaint = WithoutRoot([&]() -> std::string {
      CapturedLog log;
      auto prefs = SqlitePrefs::Open(folder, log);
      if (log.lines.size() != 1) return "not one log line";
      // SQLite's own reason, not what a rollback after the failure left behind.
      const std::string& line = log.lines[0];
      if (line.find("cannot save") == std::string::npos ||
          line.find("(attempt to write a readonly database)") == std::string::npos)
        return "the line does not say why progress cannot be saved: " + line;
      if (dynamic_cast<MemoryPrefs*>(prefs.get()) == nullptr) return "not kept in memory";
      // The values saved before are copied into memory: 4242 comes back and not the default 10000.
      // The write below then changes memory alone, as the unchanged bytes at the end confirm.
      if (prefs->Read("PCREDIT", 10000) != 4242) return "the saved credit was not read";
      if (prefs->Read("PJACKPOT1", 0) != 40000001) return "the saved jackpot was not read";
      prefs->Write({{"PCREDIT", 4000}});
      if (prefs->Read("PCREDIT", 0) != 4000) return "the game does not go on in memory";
      return {};
    });
    EXPECT_EQ(complaint, "");
    // Gives the right to write back, since the files in the folder cannot be removed without it.
    fs::permissions(folder, all);
    EXPECT_EQ(Contents(file), before);
  }
}

TEST(SqlitePrefsFullDisk, AFailedSaveLeavesTheLastSavedValuesAndTheNextSaveTriesAgain) {
  // Must come before Open, which asks for the layer by its name.
  FaultyVfs::Register();
  TempFolder folder;
  const fs::path file = folder / SqlitePrefs::fileName;
  CapturedLog log;
  auto prefs = SqlitePrefs::Open(folder.Path(), log, FaultyVfs::name);
  ASSERT_NE(dynamic_cast<SqlitePrefs*>(prefs.get()), nullptr);
  // One good save while there is room. These three values are what must still be in the file after
  // the failures.
  prefs->Write({{"PCREDIT", 100}, {"PLASTDAILY", 200}, {"PJACKPOT1", 300}});

  FaultyVfs::SetFull(true);
  // The counter runs for the whole program, so only its growth shows that this test's writes were
  // refused.
  const int refusedBefore = FaultyVfs::FailedWrites();
  prefs->Write({{"PCREDIT", 101}, {"PLASTDAILY", 201}, {"PJACKPOT1", 301}});
  prefs->Write({{"PCREDIT", 102}, {"PLASTDAILY", 202}, {"PJACKPOT1", 302}});
  FaultyVfs::SetFull(false);
  EXPECT_GT(FaultyVfs::FailedWrites(), refusedBefore) << "the fault was not met";
  // Looked up in the file itself, as the question is what reached the disk. All three keys are
  // checked because a save must go in whole or not at all: 100 beside 201 would be a torn one.
  EXPECT_EQ(SavedValue(file, "PCREDIT"), 100);
  EXPECT_EQ(SavedValue(file, "PLASTDAILY"), 200);
  EXPECT_EQ(SavedValue(file, "PJACKPOT1"), 300);
  EXPECT_EQ(log.lines, std::vector<std::string>{"prefs: cannot save (database or disk is full)"})
      << "SQLite's reason, once for the run of failures";

  // This save succeeds and so ends the run of failures. The next refused one therefore logs again
  // and brings the count to two.
  prefs->Write({{"PCREDIT", 103}, {"PLASTDAILY", 203}, {"PJACKPOT1", 303}});
  EXPECT_EQ(SavedValue(file, "PCREDIT"), 103);
  EXPECT_EQ(SavedValue(file, "PJACKPOT1"), 303);
  EXPECT_EQ(prefs->Read("PLASTDAILY", 0), 203);
  FaultyVfs::SetFull(true);
  prefs->Write({{"PCREDIT", 104}});
  // The switch is static and would otherwise stay on for whatever uses this layer next.
  FaultyVfs::SetFull(false);
  EXPECT_EQ(log.lines.size(), 2u) << "a new run of failures is told again";
}

// The same on a real full file system: a save refused by the kernel, and a first start on a disk
// with no room for the store at all.
TEST(SqlitePrefsFullDisk, OnASmallFileSystemTheGameGoesOnAndTheSavedValuesStay) {
  TempFolder root;
  // Declared after root and so destroyed before it, while the folder that holds the mount point
  // still exists.
  SmallDisk disk(root / "disk", 256);
  if (!disk.Mounted()) GTEST_SKIP() << "no full file system to test on: " << disk.Why();
  const fs::path folder = disk.Path() / "bingo-cascade";
  const fs::path file = folder / SqlitePrefs::fileName;
  CapturedLog log;
  {
    auto prefs = SqlitePrefs::Open(folder, log);
    ASSERT_NE(dynamic_cast<SqlitePrefs*>(prefs.get()), nullptr);
    prefs->Write({{"PCREDIT", 100}, {"PLASTDAILY", 200}, {"PJACKPOT1", 300}});
    // Filled only after the first save, so that the store exists and it is the later saves that
    // find no room.
    disk.Fill();
    prefs->Write({{"PCREDIT", 101}, {"PLASTDAILY", 201}, {"PJACKPOT1", 301}});
    prefs->Write({{"PCREDIT", 102}, {"PLASTDAILY", 202}, {"PJACKPOT1", 302}});
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "prefs: cannot save (database or disk is full)");
    EXPECT_EQ(SavedValue(file, "PCREDIT"), 100);
    EXPECT_EQ(SavedValue(file, "PJACKPOT1"), 300);
    disk.Free();
    prefs->Write({{"PCREDIT", 103}, {"PLASTDAILY", 203}, {"PJACKPOT1", 303}});
    EXPECT_EQ(SavedValue(file, "PCREDIT"), 103);
  }

  log.lines.clear();
  const fs::path fresh = disk.Path() / "fresh";
  // Filled before Open this time, so that there is no room to set up a new store.
  disk.Fill();
  auto prefs = SqlitePrefs::Open(fresh, log);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0].rfind("prefs: cannot use " + fresh.string(), 0), 0u) << log.lines[0];
  prefs->Write({{"PCREDIT", 5}});
  EXPECT_EQ(prefs->Read("PCREDIT", 0), 5) << "the game goes on in memory";
  disk.Free();
  // The failed start in the other folder must not have touched the first store, which still has
  // its last good save.
  EXPECT_EQ(SavedValue(file, "PCREDIT"), 103);
}

TEST(SqlitePrefsFolder, FollowsTheXdgRulesAndNeverTheCurrentFolder) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* folder;  // "" for none
  };
  // nullptr leaves a variable unset and "" sets it to nothing; both count as missing. A relative
  // XDG_DATA_HOME gives way to HOME, and a relative HOME leaves no folder at all.
  const Case cases[] = {
      {"/data/home", "/home/player", "/data/home/bingo-cascade"},
      {nullptr, "/home/player", "/home/player/.local/share/bingo-cascade"},
      {"relative/is/ignored", "/home/player", "/home/player/.local/share/bingo-cascade"},
      {"", "/home/player", "/home/player/.local/share/bingo-cascade"},
      {nullptr, nullptr, ""},
      {"", "", ""},
      {"relative", nullptr, ""},
      {nullptr, "relative-home", ""},
  };
  for (const Case& c : cases) {
    ScopedEnv env;
    env.Set("XDG_DATA_HOME", c.xdg);
    env.Set("HOME", c.home);
    EXPECT_EQ(SqlitePrefs::DefaultFolder(), fs::path(c.folder))
        << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
  }

  // With no usable home: in memory, one line, and nothing made where the program was started.
  TempFolder started;
  const fs::path previous = fs::current_path();
  // Moves into an empty folder, so that anything made by a relative path would turn up there.
  fs::current_path(started.Path());
  {
    ScopedEnv env;
    env.Set("XDG_DATA_HOME", "relative");
    env.Set("HOME", nullptr);
    CapturedLog log;
    auto prefs = SqlitePrefs::OpenDefault(log);
    EXPECT_NE(dynamic_cast<MemoryPrefs*>(prefs.get()), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].rfind("prefs: no home folder", 0), 0u) << log.lines[0];
  }
  // Goes back before started is destroyed, so that the process is not left in a folder that has
  // been deleted.
  fs::current_path(previous);
  EXPECT_TRUE(fs::is_empty(started.Path()));
}

}  // namespace
