/*
 * Appends a text line for each save to a file opened in append mode, then passes the save to the
 * wrapped store. A map of records mirrors what that store keeps: it is filled from the store at
 * construction and updated by saves that carry a record, so the digest on each line needs no
 * query. The line goes out before the store is called.
 */
#include "platform/services/LoggedPrefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>

std::unique_ptr<LoggedPrefs> LoggedPrefs::Open(const std::string& path,
                                               std::unique_ptr<PrefsStore> store, LogSink& log,
                                               std::string& why) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) {
    why = std::strerror(errno);
    return nullptr;
  }
  return std::unique_ptr<LoggedPrefs>(new LoggedPrefs(fd, std::move(store), log, path));
}

// Loads every record already in the store, so the first digest also covers earlier runs. It goes
// through this->store because the parameter of that name has been moved from.
LoggedPrefs::LoggedPrefs(int fd, std::unique_ptr<PrefsStore> store, LogSink& log, std::string path)
    : fd(fd), store(std::move(store)), log(log), path(std::move(path)) {
  for (PrefsRecord& r : this->store->Records(std::numeric_limits<std::size_t>::max()))
    records.emplace(r.number, std::move(r.text));
}

LoggedPrefs::~LoggedPrefs() {
  close(fd);
}

std::string LoggedPrefs::Digest(const std::map<std::int64_t, std::string>& records) {
  std::uint64_t hash = 14695981039346656037ull;
  auto add = [&](const std::string& bytes) {
    for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
  };
  for (const auto& [number, text] : records) add(std::to_string(number) + ' ' + text + '\n');
  // Sixteen digits and the terminating zero fit. With no records the result is
  // 0/0/cbf29ce484222325, the bare FNV start value.
  char hex[20];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  const std::int64_t last = records.empty() ? 0 : records.rbegin()->first;
  return std::to_string(records.size()) + '/' + std::to_string(last) + '/' + hex;
}

void LoggedPrefs::Log(std::initializer_list<PrefsEntry> entries) {
  std::string line;
  for (const PrefsEntry& e : entries) {
    if (!line.empty()) line += ' ';
    line.append(e.key);
    line += '=';
    line += std::to_string(e.value);
  }
  line += " RECORDS=" + Digest(records) + '\n';
  // One write of the whole line, so that a kill never leaves half of it; a short write (a full
  // disk) goes on from where it stopped.
  std::size_t done = 0;
  int error = 0;
  while (done < line.size()) {
    const ssize_t n = ::write(fd, line.data() + done, line.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A write of zero bytes counts as a full disk; retrying it could loop forever.
    if (n <= 0) {
      error = n < 0 ? errno : ENOSPC;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  if (done < line.size() && !failed) {
    log.Line("saves: cannot log saves to " + path + ": " + std::strerror(error) +
             " (the game plays on)");
    failed = true;
  }
}

void LoggedPrefs::Write(std::initializer_list<PrefsEntry> entries) {
  Log(entries);
  store->Write(entries);
}

void LoggedPrefs::WriteWithRecord(std::initializer_list<PrefsEntry> entries,
                                  const PrefsRecord& record, std::size_t keep) {
  // The mirror changes before Log, so the digest describes the state after this save. With keep 2,
  // adding 7 to 5 and 6 drops 5, the lowest number.
  records.insert_or_assign(record.number, record.text);
  while (records.size() > keep) records.erase(records.begin());
  Log(entries);
  store->WriteWithRecord(entries, record, keep);
}
