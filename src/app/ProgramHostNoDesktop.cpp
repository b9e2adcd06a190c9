// A build without the desktop backend (the SDL2 family): only the headless one runs.
#include "app/ProgramHost.h"

std::unique_ptr<ProgramHost> ProgramHost::Desktop(const HostConfig&, LogSink&, std::string& error) {
  error = "display: this build has no desktop backend; run it with --headless";
  return nullptr;
}
