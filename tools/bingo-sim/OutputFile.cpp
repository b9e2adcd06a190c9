/*
 * Writes a file under a temporary name and renames it over the target only once everything has
 * been written. Create finds the real target, picks its permissions, clears leftovers of dead
 * processes, opens the temporary file and enters it in a fixed table. Write fills it, Commit puts
 * it in place, and the destructor removes it if that did not happen. The table is shared with the
 * signal handler, and a slot is held from Create until the rename or the removal. RemoveOnSignals
 * has to run before the first Create for a signal to clean up after it.
 */
#include "OutputFile.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>

namespace {

// The temporary files of this process, for the signal handlers: fixed storage they can read
// without allocating, a slot per file open at once (the runs' own files and two reports).
struct TempSlot {
  std::atomic<bool> used{false};
  char path[PATH_MAX]{};
};
constexpr int slotCount = 1100;
std::array<TempSlot, slotCount> temps;
std::mutex slotsMutex;

// The path is copied before used is set with release order, so a handler that sees the flag also
// sees the whole path. Returns -1 when the path and its closing zero do not fit, or when no slot
// is free.
int TakeSlot(const std::string& path) {
  if (path.size() >= PATH_MAX) return -1;
  const std::lock_guard lock(slotsMutex);
  for (int i = 0; i < slotCount; ++i) {
    TempSlot& s = temps[static_cast<std::size_t>(i)];
    if (s.used.load(std::memory_order_relaxed)) continue;
    std::memcpy(s.path, path.c_str(), path.size() + 1);
    s.used.store(true, std::memory_order_release);
    return i;
  }
  return -1;
}

void FreeSlot(int slot) {
  if (slot < 0) return;
  temps[static_cast<std::size_t>(slot)].used.store(false, std::memory_order_release);
}

// Takes no lock and allocates nothing, since the signal may arrive in the middle of either.
// Restoring the default action and raising the signal again makes the process end by that signal,
// so its parent sees the real cause.
extern "C" void RemoveTempsAndDie(int sig) {
  for (TempSlot& s : temps) {
    if (s.used.load(std::memory_order_acquire)) ::unlink(s.path);
  }
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

mode_t NewFileMode() {
  // The mask can only be read by setting it, so the next call puts it back. A mask of 022 gives
  // 0666 & ~022 = 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

// Temporary files of name (".NAME.PID.XXXXXX") beside it whose process no longer runs: a
// program killed with SIGKILL had no chance to remove them. Those of running ones are theirs.
void RemoveStaleTemps(const std::filesystem::path& target) {
  namespace fs = std::filesystem;
  const std::string prefix = "." + target.filename().string() + ".";
  std::error_code ec;
  for (fs::directory_iterator it(target.parent_path(), ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    const std::string rest = name.substr(prefix.size());
    // For the target out.json, ".out.json.1234.aB3xYz" leaves "1234.aB3xYz": the dot is at 4 and
    // 11 - 4 = 7, the dot and six characters. The first character that is not a digit must be that
    // dot.
    const std::size_t dot = rest.find('.');
    if (dot == std::string::npos || dot == 0 || rest.size() - dot != 7 ||
        rest.find_first_not_of("0123456789") != dot) {
      continue;
    }
    const long pid = std::strtol(rest.substr(0, dot).c_str(), nullptr, 10);
    if (pid <= 0 || pid > INT_MAX) continue;
    // Signal 0 only asks whether the process exists. ESRCH alone proves it gone; EPERM means it
    // runs under another user, so its file stays.
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
      std::error_code ignored;
      fs::remove(it->path(), ignored);
    }
  }
}

}  // namespace

std::unique_ptr<OutputFile> OutputFile::Create(const std::string& path, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // The weak form accepts a path whose last parts do not exist yet, as with a new file.
  const fs::path target = fs::weakly_canonical(fs::absolute(path, ec), ec);
  if (ec) {
    error = ec.message();
    return nullptr;
  }
  const fs::file_status status = fs::status(target, ec);
  if (fs::exists(status) && !fs::is_regular_file(status)) {
    error = fs::is_directory(status) ? "it is a folder" : "it is not a regular file";
    return nullptr;
  }
  // An existing file keeps its permissions; a new one gets those the umask gives.
  struct stat existing {};
  const mode_t mode = ::stat(target.c_str(), &existing) == 0
                          ? static_cast<mode_t>(existing.st_mode & 07777)
                          : NewFileMode();
  RemoveStaleTemps(target);
  std::string temp = (target.parent_path() / ("." + target.filename().string() + "." +
                                              std::to_string(::getpid()) + ".XXXXXX"));
  // mkstemp writes the name it chose over the X's in temp, and makes the file private to its
  // owner; Commit sets the final mode.
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    error = std::strerror(errno);
    return nullptr;
  }
  std::FILE* file = ::fdopen(fd, "w");
  const int slot = file != nullptr ? TakeSlot(temp) : -1;
  if (slot < 0) {
    error = file != nullptr ? "too many files at once" : std::strerror(errno);
    // fclose also closes the descriptor, so close is called only when fdopen made no stream.
    if (file != nullptr) {
      std::fclose(file);
    } else {
      ::close(fd);
    }
    ::unlink(temp.c_str());
    return nullptr;
  }
  return std::unique_ptr<OutputFile>(new OutputFile(target.string(), temp, file, slot, mode));
}

OutputFile::OutputFile(std::string target, std::string temp, std::FILE* file, int slot, mode_t mode)
    : target(std::move(target)), temp(std::move(temp)), file(file), slot(slot), mode(mode) {}

OutputFile::~OutputFile() {
  if (file != nullptr) std::fclose(file);
  // A slot still held means the file was not renamed. It is freed after the unlink, so a signal in
  // between still finds the path.
  if (slot >= 0) {
    ::unlink(temp.c_str());
    FreeSlot(slot);
  }
}

bool OutputFile::Write(std::string_view text) {
  if (writeError != 0) return false;
  if (std::fwrite(text.data(), 1, text.size(), file) != text.size()) {
    // A short write that leaves errno at 0 still needs a nonzero code, because writeError also
    // serves as the failed flag.
    writeError = errno != 0 ? errno : EIO;
    return false;
  }
  return true;
}

// Call it once, as it closes the stream whatever happens. The first failure is the one reported,
// and each later step but the close is skipped after it. Flushing first brings out errors of
// buffered text, such as a full disk, while the old file is still in place.
bool OutputFile::Commit(std::string& error) {
  int why = writeError;
  if (why == 0 && std::fflush(file) != 0) why = errno;
  if (why == 0 && ::fchmod(::fileno(file), mode) != 0) why = errno;
  const int closed = std::fclose(file);
  file = nullptr;
  if (why == 0 && closed != 0) why = errno;
  if (why == 0 && ::rename(temp.c_str(), target.c_str()) != 0) why = errno;
  if (why != 0) {
    error = std::strerror(why);
    return false;  // the destructor removes the temporary file
  }
  FreeSlot(slot);
  slot = -1;
  return true;
}

void OutputFile::RemoveOnSignals() {
  struct sigaction action {};
  action.sa_handler = RemoveTempsAndDie;
  sigemptyset(&action.sa_mask);
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(sig, &action, nullptr);
}
