#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/LogSink.h"
#include "base/PrefsStore.h"

struct sqlite3;

// The saved state on disk: one SQLite table of key and int32 value in FOLDER/prefs.sqlite3, and
// one of numbered records beside it. Every Write is one transaction, so a crash leaves either
// the old values and records or the new ones.
class SqlitePrefs final : public PrefsStore {
 public:
  static constexpr const char* fileName = "prefs.sqlite3";

  // $XDG_DATA_HOME/bingo-cascade, else $HOME/.local/share/bingo-cascade; a relative path in
  // either is ignored, as the XDG base directory rules say. Empty when neither is usable.
  static std::filesystem::path DefaultFolder();

  // The store in DefaultFolder(), or with no usable home an in-memory store and one log line.
  static std::unique_ptr<PrefsStore> OpenDefault(LogSink& log);

  // The store in folder, created when first needed. Each case below writes one line to log:
  // - a damaged file, or one whose tables are not ours (another program's database), is moved
  //   aside under a new name (kept) and a fresh store is started;
  // - a file or folder that cannot be written gives an in-memory store holding what could be
  //   read from the file;
  // - a folder that cannot be made (or an empty path) gives an empty in-memory store.
  // vfs names the SQLite file layer to use, null for the system's (tests inject faults so).
  static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& folder, LogSink& log,
                                          const char* vfs = nullptr);

  ~SqlitePrefs() override;
  SqlitePrefs(const SqlitePrefs&) = delete;
  SqlitePrefs& operator=(const SqlitePrefs&) = delete;

  std::int32_t Read(std::string_view key, std::int32_t fallback) override;
  // A failed save (full disk, say) leaves the last saved values as they were and is logged
  // once per run of failures; the next save tries again.
  void Write(std::initializer_list<PrefsEntry> entries) override;
  void WriteWithRecord(std::initializer_list<PrefsEntry> entries, const PrefsRecord& record,
                       std::size_t keep) override;
  std::vector<PrefsRecord> Records(std::size_t most) override;

 private:
  // One save's transaction: the entries, then the record when there is one.
  void Commit(std::initializer_list<PrefsEntry> entries, const PrefsRecord* record,
              std::size_t keep);
  // Inside Commit's transaction; an SQLite code, why set on failure.
  int PutRecord(const PrefsRecord& record, std::size_t keep, std::string& why);

  SqlitePrefs(sqlite3* db, LogSink& log) : db(db), log(log) {}

  sqlite3* db;
  LogSink& log;
  bool writeFailed = false;  // one log line per run of failures, not one per save
};
