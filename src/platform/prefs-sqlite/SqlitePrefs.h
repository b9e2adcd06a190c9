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
  // - a folder that cannot be made (or an empty path) gives an empty in-memory store;
  // - a journal, -wal or -shm beside the file that is not a regular file (a FIFO, a folder, a
  //   link, a device) is moved aside before SQLite opens anything;
  // - a store file that is not a regular file, or a link to anything but one, gives an empty
  //   in-memory store: SQLite is never let near it (nor to write a journal beside its target).
  // vfs names the SQLite file layer to use, null for the system's (tests inject faults so).
  static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& folder, LogSink& log,
                                          const char* vfs = nullptr);

  ~SqlitePrefs() override;
  SqlitePrefs(const SqlitePrefs&) = delete;
  SqlitePrefs& operator=(const SqlitePrefs&) = delete;

  std::int32_t Read(std::string_view key, std::int32_t fallback) override;
  // A failed save (full disk, say) leaves the last saved values as they were and is logged
  // once per run of failures; the next save tries again. A store deleted or replaced since it
  // was opened is opened (or made) again at its path first.
  void Write(std::initializer_list<PrefsEntry> entries) override;
  void WriteWithRecord(std::initializer_list<PrefsEntry> entries, const PrefsRecord& record,
                       std::size_t keep) override;
  std::vector<PrefsRecord> Records(std::size_t most) override;

 private:
  // One save: the store made again first when it is no longer at its path (or went in the
  // middle of the save), then its Transaction; a failure is logged once per run of failures.
  void Commit(std::initializer_list<PrefsEntry> entries, const PrefsRecord* record,
              std::size_t keep);
  // The entries, then the record when there is one, in one transaction; SQLite's code, with why
  // set on failure.
  int Transaction(const PrefsEntry* entries, std::size_t count, const PrefsRecord* record,
                  std::size_t keep, std::string& why);
  // Inside a Transaction; an SQLite code, why set on failure.
  int PutRecord(const PrefsRecord& record, std::size_t keep, std::string& why);

  SqlitePrefs(sqlite3* db, LogSink& log) : db(db), log(log) {}

  // The file at the store's path is still the one opened (same device and inode): a store
  // deleted, or another file renamed over it, while the game runs is not.
  bool StillAtPath() const;
  // Opens or makes the store at its path again and saves there everything the one opened
  // held, with one line; a store that cannot be made again is told once, the old one kept.
  void Reopen();
  void Identify();  // remembers the device and inode of the file at the path

  sqlite3* db;
  LogSink& log;
  std::filesystem::path folder;
  const char* vfs = nullptr;
  std::uint64_t device = 0, inode = 0;
  bool lost = false;         // the path could not be reopened; told once
  bool writeFailed = false;  // one log line per run of failures, not one per save
};
