#pragma once

// Runs the bingo-sim command and collects what it leaves: status, standard output and error,
// and the most memory it held.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

struct Outcome {
  int status = -1;  // exit status; -1 when a signal ended it
  int signal = 0;   // the signal that ended it, if one did
  std::string out, err;
  long maxRssKb = 0;  // peak resident memory
};

inline std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A fresh folder of its own, removed when it goes out of scope.
struct Scratch {
  std::filesystem::path dir;
  explicit Scratch(const std::string& name) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("bingo-sim-" + name + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    dir = pattern;
  }
  ~Scratch() { std::filesystem::remove_all(dir); }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  std::string operator/(const std::string& file) const { return (dir / file).string(); }
};

// Starts bingo-sim with args through the shell, which execs it, so the process id is the
// command's own. stdoutTo is a redirection for standard output (">/dev/full", ">&-"); by
// default it goes to out in capture.
inline pid_t StartSim(const std::string& args, const Scratch& capture,
                      const std::string& stdoutTo = "") {
  const std::string out = stdoutTo.empty() ? ">" + capture / "out" : stdoutTo;
  const std::string cmd = "exec " + std::string(BINGO_SIM) + " " + args + " " + out + " 2>" +
                          capture / "err" + " </dev/null";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return pid;
}

inline Outcome WaitSim(pid_t pid, const Scratch& capture) {
  int raw = 0;
  rusage usage{};
  Outcome o;
  if (::wait4(pid, &raw, 0, &usage) == pid) {
    o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    o.signal = WIFSIGNALED(raw) ? WTERMSIG(raw) : 0;
    o.maxRssKb = usage.ru_maxrss;
  }
  o.out = Slurp(capture / "out");
  o.err = Slurp(capture / "err");
  return o;
}

inline Outcome RunSim(const std::string& args, const std::string& stdoutTo = "") {
  const Scratch capture("run");
  return WaitSim(StartSim(args, capture, stdoutTo), capture);
}
