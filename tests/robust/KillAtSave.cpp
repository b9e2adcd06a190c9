// kill-at-save PID FILE SAVES: sends SIGKILL to PID the moment SAVES more lines have come into
// FILE (the game's --log-saves file: each line is written just before its save commits), so that
// the kill falls inside that save. Gives up after 20 seconds. Exit status 0 when it killed, 1 when
// PID ended or the time ran out first.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

// Newlines in what has come into fd since the last call.
long NewLines(int fd) {
  long lines = 0;
  char buffer[65536];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
    for (ssize_t i = 0; i < n; ++i) lines += buffer[i] == '\n' ? 1 : 0;
  return lines;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: kill-at-save PID FILE SAVES\n");
    return 2;
  }
  const pid_t pid = static_cast<pid_t>(std::atol(argv[1]));
  const long saves = std::atol(argv[3]);
  const int watch = inotify_init1(0);
  const int fd = open(argv[2], O_RDONLY);
  if (watch < 0 || fd < 0 || inotify_add_watch(watch, argv[2], IN_MODIFY) < 0) {
    std::perror("kill-at-save");
    return 2;
  }
  NewLines(fd);  // what was there before
  long seen = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd wait{watch, POLLIN, 0};
    if (poll(&wait, 1, 100) > 0) {
      char events[4096];
      if (read(watch, events, sizeof events) < 0) return 1;
      seen += NewLines(fd);
      if (seen >= saves) {
        kill(pid, SIGKILL);
        return 0;
      }
    }
    if (kill(pid, 0) != 0 && errno == ESRCH) return 1;
  }
  return 1;
}
