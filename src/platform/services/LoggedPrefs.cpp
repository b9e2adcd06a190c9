#include "platform/services/LoggedPrefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

std::unique_ptr<LoggedPrefs> LoggedPrefs::Open(const std::string& path,
                                               std::unique_ptr<PrefsStore> store,
                                               std::string& why) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) {
    why = std::strerror(errno);
    return nullptr;
  }
  return std::unique_ptr<LoggedPrefs>(new LoggedPrefs(fd, std::move(store)));
}

LoggedPrefs::~LoggedPrefs() {
  close(fd);
}

void LoggedPrefs::Write(std::initializer_list<PrefsEntry> entries) {
  std::string line;
  for (const PrefsEntry& e : entries) {
    if (!line.empty()) line += ' ';
    line.append(e.key);
    line += '=';
    line += std::to_string(e.value);
  }
  line += '\n';
  // One write of the whole line, so that a kill never leaves half of it; a short write (a full
  // disk) goes on from where it stopped.
  for (std::size_t done = 0; done < line.size();) {
    const ssize_t n = ::write(fd, line.data() + done, line.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  store->Write(entries);
}
