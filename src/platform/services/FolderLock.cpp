/*
 * Takes an exclusive flock on a file in the folder and ties it to an object that owns the
 * descriptor. Take has three outcomes: a held lock, null with why filled in when another holder
 * has it, or an object with descriptor -1 when locking was impossible.
 */
#include "platform/services/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <string_view>
#include <system_error>

std::unique_ptr<FolderLock> FolderLock::Take(const std::filesystem::path& folder,
                                             std::string& why) {
  std::error_code ec;
  // The error is left unread: if the folder is missing, the open below fails.
  std::filesystem::create_directories(folder, ec);
  const std::filesystem::path file = folder / fileName;
  // O_NOFOLLOW: a link planted in the folder never makes us write elsewhere.
  const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return std::unique_ptr<FolderLock>(new FolderLock(-1));
  int rc = 0;
  // Retried when a signal interrupts the call.
  while ((rc = flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (rc != 0 && errno == EWOULDBLOCK) {
    // The holder wrote its process id in the file when it took the lock.
    char text[32] = {};
    const ssize_t got = pread(fd, text, sizeof text - 1, 0);
    close(fd);
    long pid = 0;
    const std::string_view digits(text, got > 0 ? static_cast<std::size_t>(got) : 0);
    // Parsing stops at the newline; an empty or unreadable file just leaves the id out of the
    // message.
    const auto [end, fault] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
    why = folder.string() + " is in use by another game";
    if (fault == std::errc{} && pid > 0 && end != digits.data())
      why += " (process " + std::to_string(pid) + ")";
    return nullptr;
  }
  if (rc != 0) {
    close(fd);
    return std::unique_ptr<FolderLock>(new FolderLock(-1));
  }
  const std::string pid = std::to_string(getpid()) + "\n";
  // Emptied first, so a shorter id leaves no tail of a longer one.
  if (ftruncate(fd, 0) == 0) {
    [[maybe_unused]] const ssize_t wrote = pwrite(fd, pid.data(), pid.size(), 0);
  }
  return std::unique_ptr<FolderLock>(new FolderLock(fd));
}

FolderLock::~FolderLock() {
  if (fd >= 0) close(fd);
}
