#include "platform/sdl/XdgUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>

#include "platform/core/WebAddress.h"

extern char** environ;

namespace {

// For the log: the address as given, cut short and with control characters shown as '?'.
std::string Printable(std::string_view url) {
  std::string out(url.substr(0, 120));
  for (char& c : out) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  return url.size() > 120 ? out + "..." : out;
}

}  // namespace

XdgUrlOpener::XdgUrlOpener(LogSink& logSink, std::string programName)
    : log(logSink), program(std::move(programName)) {}

XdgUrlOpener::~XdgUrlOpener() {
  Reap();
}

void XdgUrlOpener::Reap() {
  std::erase_if(children, [](pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) != 0;
  });
}

bool XdgUrlOpener::Open(std::string_view url) {
  Reap();
  if (!IsWebAddress(url)) {
    log.Line("url: refused \"" + Printable(url) + "\": only http and https addresses are opened");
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
  return true;
}
