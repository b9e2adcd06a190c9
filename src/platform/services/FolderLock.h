#pragma once

#include <filesystem>
#include <memory>
#include <string>

// An advisory lock on a folder, held by this process for as long as the object lives: a lock
// file in the folder, locked with flock(). The kernel drops the lock however the process ends
// (kill -9 included), so a start after a crash is never refused; the file itself stays.
class FolderLock {
 public:
  static constexpr const char* fileName = "lock";

  // The lock on folder (made when missing). Null when another process holds it, with why
  // naming the folder and, where the lock file says it, the holder's process id. A folder in
  // which no lock file can be made is not locked and not refused (an empty lock is returned):
  // what uses the folder then meets the same fault and says so itself.
  static std::unique_ptr<FolderLock> Take(const std::filesystem::path& folder, std::string& why);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  explicit FolderLock(int fd) : fd(fd) {}
  int fd;  // -1 for a folder that could not be locked
};
