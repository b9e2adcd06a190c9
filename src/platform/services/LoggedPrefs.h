#pragma once

#include <memory>
#include <string>

#include "base/PrefsStore.h"

// A store that first appends every save to a text file, one line of KEY=VALUE pairs in the
// order written, and then hands the save to the store below. Each line reaches the file (one
// write, appended) before the save commits, so that a program killed at any moment leaves the
// store holding one of the logged saves: the kill test reads the two side by side.
class LoggedPrefs final : public PrefsStore {
 public:
  // The store, or null with why set when the file cannot be opened for appending.
  static std::unique_ptr<LoggedPrefs> Open(const std::string& path,
                                           std::unique_ptr<PrefsStore> store, std::string& why);
  ~LoggedPrefs() override;
  LoggedPrefs(const LoggedPrefs&) = delete;
  LoggedPrefs& operator=(const LoggedPrefs&) = delete;

  std::int32_t Read(std::string_view key, std::int32_t fallback) override {
    return store->Read(key, fallback);
  }
  void Write(std::initializer_list<PrefsEntry> entries) override;

 private:
  LoggedPrefs(int fd, std::unique_ptr<PrefsStore> store) : fd(fd), store(std::move(store)) {}

  int fd;
  std::unique_ptr<PrefsStore> store;
};
