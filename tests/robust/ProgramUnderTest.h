#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "TempFolder.h"

// The game program as a player starts it, in a folder of the test's own: its home and data
// folders there (never the player's save), the desktop backend on SDL's offscreen driver with no
// sound device, standard output and error kept.
struct ProgramOutcome {
  int status = -1;   // the exit status; 128 + the signal when one ended it
  long peakKiB = 0;  // the most memory it held resident
  std::string out;
  std::string err;

  std::vector<std::string> ErrLines() const {
    std::vector<std::string> lines;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // The lines of standard error that hold text, the seed line aside.
  std::vector<std::string> Complaints(const std::string& text) const {
    std::vector<std::string> found;
    for (const std::string& line : ErrLines())
      if (line.find(text) != std::string::npos) found.push_back(line);
    return found;
  }
};

inline std::string FileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Exit status of a run as nobody that could not reach the program.
inline constexpr int programOutOfReach = 124;

// A program started and not yet waited for; one still running at the end is killed.
class StartedProgram {
 public:
  StartedProgram(pid_t pid, std::string out, std::string err)
      : pid(pid), outFile(std::move(out)), errFile(std::move(err)) {}
  ~StartedProgram() {
    if (pid > 0 && !done) {
      kill(pid, SIGKILL);
      Wait();
    }
  }
  StartedProgram(const StartedProgram&) = delete;
  StartedProgram& operator=(const StartedProgram&) = delete;

  pid_t Pid() const { return pid; }
  void Signal(int signal) const { kill(pid, signal); }
  ProgramOutcome Wait() {
    ProgramOutcome outcome;
    int status = 0;
    rusage usage{};
    if (pid > 0 && wait4(pid, &status, 0, &usage) == pid) {
      outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      outcome.peakKiB = usage.ru_maxrss;
    }
    done = true;
    outcome.out = FileText(outFile);
    outcome.err = FileText(errFile);
    return outcome;
  }

 private:
  pid_t pid;
  std::string outFile, errFile;
  bool done = false;
};

// asNobody: run without root's right to write what is read-only (folder must then be open to
// all), so that read-only means the same whoever runs the tests. The unprivileged user may not
// reach the build (a checkout in root's home), so it runs a copy kept in folder; when even that
// is out of its reach, the status is programOutOfReach. name: the program's own output files
// in folder, for programs that run side by side.
inline std::unique_ptr<StartedProgram> StartProgram(
    const TempFolder& folder, const std::vector<std::string>& args,
    const std::vector<std::pair<std::string, std::string>>& env = {}, bool asNobody = false,
    const std::string& name = "program") {
  const std::string out = (folder / (name + ".out")).string();
  const std::string err = (folder / (name + ".err")).string();
  const std::string home = (folder / "home").string();
  const std::string data = (folder / "xdg").string();
  std::string program = BC_PROGRAM;
  if (asNobody && geteuid() == 0) {
    namespace fs = std::filesystem;
    const fs::path copy = folder / "bin" / fs::path(program).filename();
    std::error_code ec;
    fs::create_directories(copy.parent_path(), ec);
    fs::copy_file(program, copy, fs::copy_options::overwrite_existing, ec);
    fs::permissions(copy.parent_path(),
                    fs::perms::all & ~fs::perms::group_write & ~fs::perms::others_write, ec);
    fs::permissions(copy,
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                        fs::perms::others_read | fs::perms::others_exec,
                    ec);
    program = copy.string();
  }
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), args.begin(), args.end());
  const pid_t child = fork();
  if (child == 0) {
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (const auto& [key, value] : env) setenv(key.c_str(), value.c_str(), 1);
    const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (o < 0 || e < 0 || dup2(o, 1) < 0 || dup2(e, 2) < 0) _exit(126);
    if (asNobody && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(125);
    if (access(argv[0].c_str(), X_OK) != 0) _exit(programOutOfReach);
    // A program that does not end by itself is stopped, so that no test waits for ever.
    alarm(180);
    std::vector<char*> raw;
    for (std::string& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    execv(raw[0], raw.data());
    _exit(127);
  }
  return std::make_unique<StartedProgram>(child, out, err);
}

inline ProgramOutcome RunProgram(const TempFolder& folder, const std::vector<std::string>& args,
                                 const std::vector<std::pair<std::string, std::string>>& env = {},
                                 bool asNobody = false) {
  return StartProgram(folder, args, env, asNobody)->Wait();
}
