#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "base/LogSink.h"
#include "base/PrefsStore.h"

// A store that first appends every save to a text file, one line of KEY=VALUE pairs in the
// order written, and then hands the save to the store below. Each line reaches the file (one
// write, appended) before the save commits, so that a program killed at any moment leaves the
// store holding one of the logged saves: the kill test reads the two side by side. The line ends
// with the kept records as they stand after the save, RECORDS=COUNT/LAST/DIGEST (see Digest). A
// line that cannot be written (a full disk) is told to log once; the save still goes to the store.
class LoggedPrefs final : public PrefsStore {
 public:
  // The store, or null with why set when the file cannot be opened for appending.
  static std::unique_ptr<LoggedPrefs> Open(const std::string& path,
                                           std::unique_ptr<PrefsStore> store, LogSink& log,
                                           std::string& why);
  ~LoggedPrefs() override;
  LoggedPrefs(const LoggedPrefs&) = delete;
  LoggedPrefs& operator=(const LoggedPrefs&) = delete;

  std::int32_t Read(std::string_view key, std::int32_t fallback) override {
    return store->Read(key, fallback);
  }
  void Write(std::initializer_list<PrefsEntry> entries) override;
  void WriteWithRecord(std::initializer_list<PrefsEntry> entries, const PrefsRecord& record,
                       std::size_t keep) override;
  std::vector<PrefsRecord> Records(std::size_t most) override { return store->Records(most); }
  // A line could not be written whole.
  bool Failed() const { return failed; }

  // COUNT/LAST/DIGEST of records in ascending order: their count, the highest number (0 when
  // none) and the 64-bit FNV-1a of every "NUMBER TEXT\n" in hexadecimal. The kill test's store
  // check writes the same for the records it finds.
  static std::string Digest(const std::map<std::int64_t, std::string>& records);

 private:
  LoggedPrefs(int fd, std::unique_ptr<PrefsStore> store, LogSink& log, std::string path);
  void Log(std::initializer_list<PrefsEntry> entries);

  int fd;
  std::unique_ptr<PrefsStore> store;
  std::map<std::int64_t, std::string> records;  // what the store keeps, as of the last save
  LogSink& log;
  std::string path;
  bool failed = false;
};
