// Saved state: first start, reading back, clamping, the free-credit timer, and the store on
// disk (what the store does with files that go wrong is the services' tests').
#include <gtest/gtest.h>

#include <filesystem>

#include "EngineFixture.h"
#include "TempFolder.h"
#include "platform/prefs-sqlite/SqlitePrefs.h"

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
  EXPECT_EQ(s.slot.stats.creditTopUp, 20000) << "given outside play, counted apart";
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

// The wait after a top-up when the device clock jumps: back (a year) the wait is cut to one
// period from the new now and saved at once; forward it shortens, as the clock says.
TEST(SavedState, TheFreeCreditWaitNeverExceedsTwelveHours) {
  constexpr std::int64_t year = 365LL * 24 * 3600;
  MemoryPrefs prefs;
  const std::int64_t tookAt = 1'800'000'000;
  {
    Start s(prefs);
    s.slot.data.credit = 100;
    s.slot.AddFreeCredit();
    s.clock.Set(tookAt - year);
    const int writes = prefs.writes;
    EXPECT_EQ(s.slot.FreeCreditWait(), 43200) << "not a year and twelve hours";
    EXPECT_EQ(prefs.writes, writes + 1) << "brought back and saved at once";
    EXPECT_EQ(prefs.values["PLASTDAILY"], static_cast<std::int32_t>(tookAt - year + 43200));
    s.clock.Advance(600);
    EXPECT_EQ(s.slot.FreeCreditWait(), 42600);
    EXPECT_EQ(prefs.writes, writes + 1) << "a wait within the period is not saved";
  }
  // A restart an hour later counts down from the saved moment.
  Start again(prefs);
  again.clock.Set(tookAt - year + 3600);
  EXPECT_EQ(again.slot.FreeCreditWait(), 43200 - 3600);
  again.clock.Advance(30000);
  EXPECT_EQ(again.slot.FreeCreditWait(), 43200 - 3600 - 30000) << "forward shortens it";
  again.clock.Advance(year);
  EXPECT_EQ(again.slot.FreeCreditWait(), 0);
}

// The engine's three values through the real store on disk, in a folder it makes.
TEST(SavedState, KeepsValuesAcrossRunsInTheStoreOnDisk) {
  TempFolder root;
  const fs::path folder = root / "nested" / "bingo-cascade";
  CapturedLog log;
  {
    auto prefs = SqlitePrefs::Open(folder, log);
    ASSERT_NE(dynamic_cast<SqlitePrefs*>(prefs.get()), nullptr);
    Start first(*prefs);
    first.slot.data.credit = 4321;
    first.slot.data.lastFreeCreditCan = 3'000'000'000;
    first.slot.Save();
  }
  EXPECT_TRUE(fs::exists(folder / SqlitePrefs::fileName));
  auto prefs = SqlitePrefs::Open(folder, log);
  Start second(*prefs);
  EXPECT_EQ(second.slot.data.credit, 4321);
  EXPECT_EQ(second.slot.data.jackpot1, 40000000u);
  EXPECT_EQ(second.slot.data.lastFreeCreditCan, 3'000'000'000);
  EXPECT_TRUE(log.lines.empty());
}

}  // namespace
