// store-check FILE: the saved game as the next start will find it, for the kill test. Opens the
// store as the game does (so that a save cut off by a kill is rolled back first), runs SQLite's
// integrity check and prints the three values and the kept records in the form the game logs
// its saves:
//   PCREDIT=9950 PLASTDAILY=0 PJACKPOT1=40000050 RECORDS=1/1/8c3e0f6a2b4d1e07
// "none" when no save has committed yet (no file, or its table still empty). Exit status 1, with
// the reason, for a store that fails the check or holds anything else.
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <string>

#include "platform/services/LoggedPrefs.h"

namespace {

int Fail(sqlite3* db, const std::string& why) {
  std::printf("damaged: %s\n", why.c_str());
  sqlite3_close(db);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: store-check FILE\n");
    return 2;
  }
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    std::printf("none\n");
    return 0;
  }
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) != SQLITE_OK)
    return Fail(db, sqlite3_errmsg(db));
  std::string verdict;
  while (sqlite3_step(stmt) == SQLITE_ROW)
    verdict += reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
  sqlite3_finalize(stmt);
  if (verdict != "ok") return Fail(db, "integrity check: " + verdict);

  if (sqlite3_prepare_v2(db, "SELECT key, value, typeof(value) FROM prefs", -1, &stmt, nullptr) !=
      SQLITE_OK) {
    // Killed between making the file and making its table: nothing was saved yet.
    const std::string why = sqlite3_errmsg(db);
    sqlite3_stmt* any = nullptr;
    bool empty = false;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &any, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(any) == SQLITE_ROW)
      empty = sqlite3_column_int(any, 0) == 0;
    sqlite3_finalize(any);
    if (!empty) return Fail(db, why);
    sqlite3_close(db);
    std::printf("none\n");
    return 0;
  }
  std::map<std::string, long long> values;
  std::string oddValue;
  int rc = SQLITE_OK;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
    if (type != "integer") oddValue = key + " is " + type;
    values[key] = sqlite3_column_int64(stmt, 1);
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) return Fail(db, sqlite3_errmsg(db));
  // Kept records, as the game's log line sums them up; none before the first record.
  std::map<std::int64_t, std::string> records;
  bool odd = false;
  if (sqlite3_prepare_v2(db, "SELECT number, text, typeof(number), typeof(text) FROM records", -1,
                         &stmt, nullptr) == SQLITE_OK) {
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      odd = odd ||
            std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2))) != "integer";
      odd =
          odd || std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3))) != "text";
      records[sqlite3_column_int64(stmt, 0)] =
          reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
    }
  }
  sqlite3_finalize(stmt);
  if (odd) return Fail(db, "a record that is not a number and a text");

  sqlite3_close(db);
  if (!oddValue.empty()) return Fail(nullptr, oddValue);
  if (values.empty()) {
    std::printf("none\n");
    return 0;
  }
  const char* keys[] = {"PCREDIT", "PLASTDAILY", "PJACKPOT1"};
  std::string line;
  for (const char* key : keys) {
    const auto it = values.find(key);
    if (it == values.end()) return Fail(nullptr, std::string("no ") + key + " beside the others");
    line += (line.empty() ? "" : " ") + std::string(key) + "=" + std::to_string(it->second);
    values.erase(it);
  }
  if (!values.empty()) return Fail(nullptr, "a key of no save: " + values.begin()->first);
  line += " RECORDS=" + LoggedPrefs::Digest(records);
  std::printf("%s\n", line.c_str());
  return 0;
}
