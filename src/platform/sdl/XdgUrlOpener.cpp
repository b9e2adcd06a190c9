/*
 * Checks an address, then starts the program with it as sole argument and does not wait for it.
 * Children are remembered and collected at the next Open or on destruction.
 */
#include "platform/sdl/XdgUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>

#include "platform/core/WebAddress.h"

extern char** environ;

XdgUrlOpener::XdgUrlOpener(LogSink& logSink, std::string programName)
    : log(logSink), program(std::move(programName)) {}

XdgUrlOpener::~XdgUrlOpener() {
  Reap();
}

void XdgUrlOpener::Reap() {
  std::erase_if(children, [](pid_t pid) {
    int status = 0;
    // With WNOHANG, 0 means still running, so the child is kept; a collected child or an error
    // drops it.
    return waitpid(pid, &status, WNOHANG) != 0;
  });
}

bool XdgUrlOpener::Open(std::string_view url) {
  Reap();
  if (!IsWebAddress(url)) {
    log.Line("url: refused \"" + PrintableAddress(url) +
             "\": only http and https addresses are opened");
    return false;
  }
  std::string address(url);
  char* argv[] = {program.data(), address.data(), nullptr};
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (error != 0) {
    log.Line("url: cannot start " + program + ": " + std::strerror(error));
    return false;
  }
  children.push_back(pid);
  // True means started, not that a page was shown.
  return true;
}
