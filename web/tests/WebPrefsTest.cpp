// The browser's saved state: one localStorage item for all keys, read back, kept aside when
// damaged, and a page without storage or with full storage. Runs under node with the stand-in
// localStorage of NodeStorage.js.
#include <emscripten/emscripten.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/services/CapturedLog.h"
#include "platform/services/MemoryPrefs.h"
#include "platform/web/WebPrefs.h"

// clang-format off
EM_JS(void, StorageReset, (), {
  localStorage.items.clear();
  localStorage.refuse = false;
  localStorage.full = false;
  BcHost.storageNotices = 0;
});
EM_JS(int, StorageNotices, (), { return BcHost.storageNotices; });
EM_JS(void, StoragePut, (const char* key, const char* text), {
  localStorage.items.set(UTF8ToString(key), UTF8ToString(text));
});
EM_JS(char*, StorageTake, (const char* key), {
  const text = localStorage.items.get(UTF8ToString(key));
  const out = text === undefined ? "<none>" : text;
  const size = lengthBytesUTF8(out) + 1;
  const at = _malloc(size);
  stringToUTF8(out, at, size);
  return at;
});
EM_JS(int, StorageCount, (), { return localStorage.items.size; });
// Each call sets both flags, so (0, 1) leaves only full on and (0, 0) clears the two.
EM_JS(void, StorageRefuse, (int all, int full), {
  localStorage.refuse = all !== 0;
  localStorage.full = full !== 0;
});
// clang-format on

namespace {

std::string Item(const char* key = WebPrefs::itemName) {
  char* text = StorageTake(key);
  std::string out(text);
  std::free(text);
  return out;
}

class WebPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override { StorageReset(); }
  CapturedLog log;
};

TEST_F(WebPrefsTest, ASaveIsOneItemHoldingEveryKeyAndALaterPageReadsIt) {
  {
    auto prefs = WebPrefs::Open(log);
    // Open can also hand back a MemoryPrefs, which would pass the reads below without touching
    // storage.
    ASSERT_NE(dynamic_cast<WebPrefs*>(prefs.get()), nullptr);
    EXPECT_EQ(prefs->Read("PCREDIT", 7), 7);
    prefs->Write({{"PCREDIT", 10000}, {"PLASTDAILY", 0}, {"PJACKPOT1", 40000000}});
    EXPECT_EQ(StorageCount(), 1);
    // The lines stand in key order, not in the order written: PLASTDAILY was given second and
    // comes last.
    EXPECT_EQ(Item(), "PCREDIT=10000\nPJACKPOT1=40000000\nPLASTDAILY=0");
    // A later save of some keys keeps the others in the same item.
    prefs->Write({{"PCREDIT", -42}});
    EXPECT_EQ(Item(), "PCREDIT=-42\nPJACKPOT1=40000000\nPLASTDAILY=0");
  }
  // The first object is gone, so these values can come only from the item. Each fallback differs
  // from the stored value; PLASTDAILY is stored as 0 and therefore asks with 1.
  auto again = WebPrefs::Open(log);
  EXPECT_EQ(again->Read("PCREDIT", 0), -42);
  EXPECT_EQ(again->Read("PJACKPOT1", 0), 40000000);
  EXPECT_EQ(again->Read("PLASTDAILY", 1), 0);
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(WebPrefsTest, TheItemsTextIsReadLineByLine) {
  struct Case {
    const char* text;
    bool readable;
    WebPrefs::Values values;
  };
  // A bad value drops just its key and the text stays readable, while text without any usable line
  // does not decode. A line starting with "=" is a record and needs a number and a text, so "=12"
  // alone fails.
  const Case cases[] = {
      {"", true, {}},
      {"PCREDIT=5", true, {{"PCREDIT", 5}}},
      {"PCREDIT=-2147483648\nPJACKPOT1=2147483647",
       true,
       {{"PCREDIT", -2147483648}, {"PJACKPOT1", 2147483647}}},
      // A value that is no int32 reads as absent, as on the desktop.
      {"PCREDIT=2147483648\nPLASTDAILY=12x\nPJACKPOT1=", true, {}},
      {"PCREDIT", false, {}},
      {"=5", false, {}},
      {"{\"PCREDIT\":5}", false, {}},
      {"PCREDIT=5\n=12 hand=12 bet=1", true, {{"PCREDIT", 5}}},
      {"=x hand", false, {}},
      {"=12", false, {}},
  };
  for (const Case& c : cases) {
    const auto decoded = WebPrefs::Decode(c.text);
    ASSERT_EQ(decoded.has_value(), c.readable) << c.text;
    if (decoded) EXPECT_EQ(decoded->values, c.values) << c.text;
  }
}

// The records go in the same item as the values, one line each, in the same write: a later page
// reads both, and only the highest-numbered few are kept.
TEST_F(WebPrefsTest, RecordsAreKeptInTheSameItemWithTheValuesTheLastFewOnly) {
  {
    auto prefs = WebPrefs::Open(log);
    prefs->Write({{"PCREDIT", 10000}, {"PJACKPOT1", 40000000}});
    EXPECT_TRUE(prefs->Records(5).empty());
    // With a limit of 3, writing record 4 drops record 1.
    for (int n = 1; n <= 4; ++n)
      prefs->WriteWithRecord({{"PCREDIT", 10000 - n}}, {n, "hand=" + std::to_string(n) + " a"}, 3);
    // Number 4 is already there, so its text is replaced and no further record is pushed out.
    prefs->WriteWithRecord({{"PCREDIT", 9000}}, {4, "hand=4 picked"}, 3);
    EXPECT_EQ(StorageCount(), 1);
    EXPECT_EQ(Item(),
              "PCREDIT=9000\nPJACKPOT1=40000000\n=2 hand=2 a\n=3 hand=3 a\n=4 hand=4 picked");
    // The line break would split the record in two. The record is left out and logged, but the
    // values of the same call are still saved, as the 8999 read below shows.
    prefs->WriteWithRecord({{"PCREDIT", 8999}}, {5, "two\nlines"}, 3);
    EXPECT_EQ(log.lines.size(), 1u) << "a record that cannot be a line is told";
  }
  auto again = WebPrefs::Open(log);
  EXPECT_EQ(again->Read("PCREDIT", 0), 8999);
  // Asking for 2 of the kept 2, 3 and 4 gives the highest two in rising order: 3, then 4.
  const std::vector<PrefsRecord> kept = again->Records(2);
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0].number, 3);
  EXPECT_EQ(kept[1].text, "hand=4 picked");
  EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(WebPrefsTest, ADamagedItemIsKeptAsideAndTheGameStartsAfresh) {
  StoragePut(WebPrefs::itemName, "not a saved game");
  auto prefs = WebPrefs::Open(log);
  EXPECT_EQ(prefs->Read("PCREDIT", 123), 123);
  EXPECT_EQ(Item("bingo-cascade.damaged"), "not a saved game");
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_TRUE(log.lines[0].starts_with("prefs: ")) << log.lines[0];
  // The new item starts from no values, so nothing of the damaged text is carried into it.
  prefs->Write({{"PCREDIT", 9}});
  EXPECT_EQ(Item(), "PCREDIT=9");
}

TEST_F(WebPrefsTest, WithoutStorageTheGameRunsInMemory) {
  StorageRefuse(1, 0);
  auto prefs = WebPrefs::Open(log);
  EXPECT_NE(dynamic_cast<MemoryPrefs*>(prefs.get()), nullptr);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(StorageNotices(), 1) << "the player is told";
  prefs->Write({{"PCREDIT", 9}});
  EXPECT_EQ(prefs->Read("PCREDIT", 0), 9);
}

TEST_F(WebPrefsTest, ARefusedSaveKeepsTheLastItemAndIsLoggedOncePerRunOfFailures) {
  auto prefs = WebPrefs::Open(log);
  prefs->Write({{"PCREDIT", 1}});
  StorageRefuse(0, 1);
  prefs->Write({{"PCREDIT", 2}});
  prefs->Write({{"PCREDIT", 3}});
  EXPECT_EQ(Item(), "PCREDIT=1");
  EXPECT_EQ(prefs->Read("PCREDIT", 0), 3);  // the game goes on with its own values
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(StorageNotices(), 1) << "the player is told";
  StorageRefuse(0, 0);
  // A save that succeeds ends the run of failures, so the next refusal is logged again and the
  // count goes from 1 to 2.
  prefs->Write({{"PCREDIT", 4}});
  EXPECT_EQ(Item(), "PCREDIT=4");
  StorageRefuse(0, 1);
  prefs->Write({{"PCREDIT", 5}});
  EXPECT_EQ(log.lines.size(), 2u);
}

}  // namespace
