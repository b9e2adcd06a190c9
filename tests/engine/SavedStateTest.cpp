// Saved state: first start, reading back, clamping, the free-credit timer, and the store on disk.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/services/SqlitePrefs.h"
#include "tests/engine/EngineFixture.h"

namespace fs = std::filesystem;

namespace {

struct Start {
  ScriptedRandom random;
  ManualClock clock{1'800'000'000};
  CapturedLog log;
  Slot slot;
  explicit Start(PrefsStore& prefs) : slot(random, clock, prefs, log) { slot.tryInit(); }
};

TEST(SavedState, FirstStartWritesAllThreeKeysOnceAndALaterStartReadsThem) {
  MemoryPrefs prefs;
  {
    Start s(prefs);
    EXPECT_EQ(s.slot.data.credit, 10000);
    EXPECT_EQ(s.slot.data.jackpot1, 40000000u);
    EXPECT_EQ(s.slot.data.lastFreeCreditCan, 0);
    EXPECT_EQ(prefs.writes, 1);
    EXPECT_EQ(prefs.values, (std::map<std::string, std::int32_t, std::less<>>{
                                {"PCREDIT", 10000}, {"PJACKPOT1", 40000000}, {"PLASTDAILY", 0}}));
    s.slot.data.credit = -42;  // possible while an extra ball is unpaid
    s.slot.data.jackpot1 = 41234567;
    s.slot.data.lastFreeCreditCan = 3'000'000'000;  // past 2038: kept as an unsigned 32-bit value
    s.slot.Save();
  }
  Start again(prefs);
  EXPECT_EQ(again.slot.data.credit, -42);
  EXPECT_EQ(again.slot.data.jackpot1, 41234567u);
  EXPECT_EQ(again.slot.data.lastFreeCreditCan, 3'000'000'000);
  EXPECT_EQ(prefs.writes, 2) << "a normal start writes nothing";
}

TEST(SavedState, AStoreWithoutAJackpotIsAFirstStart) {
  MemoryPrefs prefs;
  prefs.values = {{"PCREDIT", 777}, {"PLASTDAILY", 12345}};
  Start s(prefs);
  EXPECT_EQ(s.slot.data.credit, 10000);
  EXPECT_EQ(s.slot.data.lastFreeCreditCan, 0);
  EXPECT_EQ(prefs.values["PCREDIT"], 10000);
}

TEST(SavedState, TheJackpotIsClampedAtStartOnlyInMemory) {
  struct Case {
    std::int32_t stored;
    std::uint32_t loaded;
  } const cases[] = {
      {5, 40000000},
      {40000001, 40000001},
      {500000000, 400000000},
      {-1, 400000000},  // read as unsigned: far above the top
  };
  for (const Case& c : cases) {
    MemoryPrefs prefs;
    prefs.values = {{"PCREDIT", 900}, {"PJACKPOT1", c.stored}, {"PLASTDAILY", 0}};
    Start s(prefs);
    EXPECT_EQ(s.slot.data.jackpot1, c.loaded) << c.stored;
    EXPECT_EQ(s.slot.data.credit, 900);
    EXPECT_EQ(prefs.values["PJACKPOT1"], c.stored) << "not written back until the next save";
  }
}

TEST(SavedState, FreeAndRewardCredits) {
  MemoryPrefs prefs;
  Start s(prefs);
  const int writes = prefs.writes;
  EXPECT_EQ(s.slot.FreeCreditWait(), 0) << "available at once on a fresh store";
  EXPECT_EQ(s.slot.data.lastFreeCreditCan, s.clock.Now());
  EXPECT_EQ(prefs.writes, writes) << "the timer start is not saved";

  s.slot.data.credit = 100;
  s.slot.AddFreeCredit();
  EXPECT_EQ(s.slot.data.credit, 5100);
  EXPECT_EQ(s.slot.FreeCreditWait(), 43200);
  s.clock.Advance(1);
  EXPECT_EQ(s.slot.FreeCreditWait(), 43199);
  s.clock.Advance(43199);
  EXPECT_EQ(s.slot.FreeCreditWait(), 0) << "equal times: nothing left to wait";
  s.clock.Advance(-50);
  EXPECT_EQ(s.slot.FreeCreditWait(), 50) << "follows the device clock";
  EXPECT_EQ(prefs.values["PLASTDAILY"], static_cast<std::int32_t>(1'800'000'000 + 43200));

  for (int i = 0; i < 3; ++i) s.slot.AddRewardCredit();
  EXPECT_EQ(s.slot.data.credit, 20100);
  EXPECT_EQ(prefs.values["PCREDIT"], 20100);
}

TEST(SavedState, HugeCreditSaturatesInsteadOfWrapping) {
  MemoryPrefs prefs;
  Start s(prefs);
  s.slot.data.credit = 2147483000;
  s.slot.AddRewardCredit();
  EXPECT_EQ(s.slot.data.credit, 2147483647);
}

TEST(SavedState, NothingIsWrittenOnceTheSimulatorRuns) {
  MemoryPrefs prefs;
  Start s(prefs);
  s.slot.SetSimulator(true);
  const int writes = prefs.writes;
  s.slot.data.credit = 100000;
  for (int hand = 0; hand < 20; ++hand) {
    s.slot.Play();
    while (s.slot.BuyExtra() == 0) {
    }
    s.slot.StopExtra();
  }
  s.slot.AddRewardCredit();
  s.slot.AddFreeCredit();
  EXPECT_EQ(prefs.writes, writes);
}

class SqliteStore : public ::testing::Test {
 protected:
  fs::path root;
  CapturedLog log;
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("bingo-prefs-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
  }
  void TearDown() override { fs::remove_all(root); }
};

TEST_F(SqliteStore, KeepsValuesAcrossRunsInAFolderItCreates) {
  const fs::path folder = root / "nested" / "bingo-cascade";
  {
    auto prefs = SqlitePrefs::Open(folder, log);
    ASSERT_NE(dynamic_cast<SqlitePrefs*>(prefs.get()), nullptr);
    Start first(*prefs);
    first.slot.data.credit = 4321;
    first.slot.Save();
  }
  EXPECT_TRUE(fs::exists(folder / "prefs.sqlite3"));
  auto prefs = SqlitePrefs::Open(folder, log);
  Start second(*prefs);
  EXPECT_EQ(second.slot.data.credit, 4321);
  EXPECT_EQ(second.slot.data.jackpot1, 40000000u);
  EXPECT_EQ(prefs->Read("MISSING", -7), -7);
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(SqliteStore, ADamagedFileIsKeptAsideAndTheGameStartsAfresh) {
  fs::create_directories(root);
  const std::string garbage(4096, 'x');
  std::ofstream(root / "prefs.sqlite3") << garbage;

  auto prefs = SqlitePrefs::Open(root, log);
  ASSERT_NE(dynamic_cast<SqlitePrefs*>(prefs.get()), nullptr);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("damaged"), std::string::npos) << log.lines[0];
  Start s(*prefs);
  EXPECT_EQ(s.slot.data.credit, 10000);

  int aside = 0;
  for (const auto& entry : fs::directory_iterator(root)) {
    if (entry.path().filename().string().starts_with("prefs.sqlite3.damaged-")) {
      ++aside;
      std::ifstream in(entry.path());
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage) << "kept whole";
    }
  }
  EXPECT_EQ(aside, 1);
}

TEST_F(SqliteStore, AFolderThatCannotBeMadeGivesAStoreInMemory) {
  fs::create_directories(root);
  std::ofstream(root / "a-file") << "not a folder";
  auto prefs = SqlitePrefs::Open(root / "a-file" / "bingo-cascade", log);
  EXPECT_NE(dynamic_cast<MemoryPrefs*>(prefs.get()), nullptr);
  EXPECT_EQ(log.lines.size(), 1u);
  Start s(*prefs);
  EXPECT_EQ(s.slot.data.credit, 10000) << "the game goes on";
}

TEST_F(SqliteStore, ValuesThatAreNotInt32ReadAsAbsent) {
  {
    auto prefs = SqlitePrefs::Open(root, log);
    prefs->Write({{"PCREDIT", 5}});
  }
  // Edited by hand: a value too large and one that is text.
  auto prefs = SqlitePrefs::Open(root, log);
  prefs->Write({{"PJACKPOT1", 1}});
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((root / "prefs.sqlite3").c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "UPDATE prefs SET value = 99999999999 WHERE key = 'PCREDIT';"
                         "UPDATE prefs SET value = 'lots' WHERE key = 'PJACKPOT1';",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  EXPECT_EQ(prefs->Read("PCREDIT", 10000), 10000);
  EXPECT_EQ(prefs->Read("PJACKPOT1", 0), 0);
}

TEST(SqliteFolder, FollowsXdgDataHome) {
  const char* old = std::getenv("XDG_DATA_HOME");
  const std::string saved = old != nullptr ? old : "";
  setenv("XDG_DATA_HOME", "/data/home", 1);
  EXPECT_EQ(SqlitePrefs::DefaultFolder(), fs::path("/data/home/bingo-cascade"));
  setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
  setenv("HOME", "/home/player", 1);
  EXPECT_EQ(SqlitePrefs::DefaultFolder(), fs::path("/home/player/.local/share/bingo-cascade"));
  if (old != nullptr) {
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
}

}  // namespace
