#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "base/LogSink.h"
#include "engine/PrefsStore.h"

struct sqlite3;

// The saved state on disk: one SQLite table of key and int32 value in FOLDER/prefs.sqlite3.
// Every Write is one transaction, so a crash leaves either the old values or the new ones.
class SqlitePrefs final : public PrefsStore {
 public:
  static constexpr const char* fileName = "prefs.sqlite3";

  // $XDG_DATA_HOME/bingo-cascade, or ~/.local/share/bingo-cascade without it.
  static std::filesystem::path DefaultFolder();

  // The store in folder, created when first needed. A damaged file is moved aside (kept) and a
  // fresh one started; a folder that cannot be created or written gives an in-memory store.
  // Either case writes one line to log.
  static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& folder, LogSink& log);

  ~SqlitePrefs() override;
  SqlitePrefs(const SqlitePrefs&) = delete;
  SqlitePrefs& operator=(const SqlitePrefs&) = delete;

  std::int32_t Read(std::string_view key, std::int32_t fallback) override;
  void Write(std::initializer_list<PrefsEntry> entries) override;

 private:
  SqlitePrefs(sqlite3* db, LogSink& log) : db(db), log(log) {}

  sqlite3* db;
  LogSink& log;
  bool writeFailed = false;  // one log line per run of failures, not one per save
};
