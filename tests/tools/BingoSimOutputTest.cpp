// bingo-sim's outputs: a write that fails is said and ends the program, report files replace
// the old ones only when complete, and the text is written as it is made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "SimCommand.h"

namespace {

// The second argument of RunSim is a shell redirection. /dev/full opens normally and fails writes
// with ENOSPC; >&- starts the program with descriptor 1 closed, so writing gives EBADF. The
// expected status differs by case: with the output closed a study ends with 2 and --help with 1,
// while a full device gives 1 for both.
TEST(BingoSimOutput, AWriteErrorGetsOneLineWithItsReasonAndAFailingStatus) {
  struct Case {
    const char* args;
    const char* stdoutTo;
    int status;
    int error;
  } const cases[] = {
      {"--seed 1 --hands 20000 --every 1", ">/dev/full", 1, ENOSPC},
      {"--seed 1 --hands 100", ">&-", 2, EBADF},
      {"--help", ">/dev/full", 1, ENOSPC},
      {"--help", ">&-", 1, EBADF},
      {"--seed 1 --runs 2 --hands 100 --report", ">/dev/full", 1, ENOSPC},
      {"--seed 1 --runs 2 --hands 100", ">&-", 2, EBADF},
  };
  for (const Case& c : cases) {
    const Outcome o = RunSim(c.args, c.stdoutTo);
    EXPECT_EQ(o.status, c.status) << c.args << " " << c.stdoutTo;
    // The whole of standard error is compared, so a second message, say one for each of the 20000
    // hands, would fail as well.
    EXPECT_EQ(o.err, std::string("bingo-sim: cannot write standard output: ") +
                         std::strerror(c.error) + "\n")
        << c.args << " " << c.stdoutTo;
  }
}

// A newly opened file takes the lowest free descriptor. With standard output closed that can be 1,
// and the study's text would then run into the JSON file; the program has to stop before it
// creates one.
TEST(BingoSimOutput, WithStandardOutputClosedNoReportFileTakesItsPlace) {
  const Scratch scratch("closed");
  const Outcome o = RunSim("--seed 1 --runs 2 --hands 100 --json " + scratch / "s.json", ">&-");
  EXPECT_EQ(o.status, 2);
  EXPECT_FALSE(std::filesystem::exists(scratch / "s.json"));
}

TEST(BingoSimOutput, OutputsThroughLinksAndDevicesReachTheirFilesOrAreRefused) {
  namespace fs = std::filesystem;
  const Scratch s("links");
  const std::string study = "--seed 1 --runs 2 --hands 100 --json ";
  // Through a symbolic link: the target takes the JSON and keeps its permissions.
  { std::ofstream(s / "target.json") << "old"; }
  fs::permissions(s / "target.json", fs::perms::owner_read | fs::perms::owner_write);
  // The link's target is relative and is resolved from the link's own folder, so the bare name is
  // enough.
  fs::create_symlink("target.json", s / "link.json");
  ASSERT_EQ(RunSim(study + s / "link.json").status, 0);
  // A file renamed over the link would take its place and leave the target old; the link must
  // survive and its target hold the JSON.
  EXPECT_TRUE(fs::is_symlink(s / "link.json"));
  EXPECT_EQ(Slurp(s / "target.json").rfind("{\n", 0), 0u);
  EXPECT_EQ(fs::status(s / "target.json").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);

  // The file standard output goes to, or one file under two names: refused, nothing written.
  fs::create_hard_link(s / "target.json", s / "hard.json");
  // Kept to show that the refused runs leave the file alone. The case that sends standard output
  // there uses >>, since > would have the shell empty it before the program starts.
  const std::string before = Slurp(s / "target.json");
  // The hard link shares no path with its other name, so these cases need the files themselves
  // compared and not their names.
  const struct {
    std::string args, stdoutTo, says;
  } refused[] = {
      {study + "/dev/stdout", ">" + s / "out.txt", "is the file standard output goes to"},
      {study + s / "hard.json", ">>" + s / "target.json", "is the file standard output goes to"},
      {study + s / "link.json --plot " + s / "hard.json", "", "name the same file"},
  };
  for (const auto& c : refused) {
    const Outcome o = RunSim(c.args, c.stdoutTo);
    EXPECT_EQ(o.status, 2) << c.args;
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
    EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
  }
  // The shell creates out.txt for the redirection, so it exists in any case; empty means that the
  // program wrote nothing to it.
  EXPECT_EQ(Slurp(s / "out.txt"), "");
  EXPECT_EQ(Slurp(s / "target.json"), before);

  // Temporary files a killed program left are removed by the next one writing that file; those
  // of a program still running are left to it.
  const pid_t gone = ::fork();
  // The child ends at once and is then waited for, so its number belongs to a process that is
  // gone. _exit leaves out the exit handlers and buffers copied from the test program.
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  const std::string stale = s / (".study.json." + std::to_string(gone) + ".a1b2c3");
  // The test's own process number stands for a program still running. Both names follow the
  // pattern of a dot, the file's name, the process number and a suffix.
  const std::string live = s / (".study.json." + std::to_string(::getpid()) + ".a1b2c3");
  for (const std::string& f : {stale, live}) std::ofstream(f) << "{";
  ASSERT_EQ(RunSim(study + s / "study.json").status, 0);
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(live));
}

// The names in a folder that are not the ones given: temporary files left behind.
std::vector<std::string> Strays(const std::filesystem::path& dir,
                                const std::vector<std::string>& expected) {
  // The order is that of the directory, which is unspecified, so callers compare the size or an
  // empty list. An expected name that is absent goes unnoticed here.
  std::vector<std::string> out;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (std::find(expected.begin(), expected.end(), name) == expected.end()) out.push_back(name);
  }
  return out;
}

TEST(BingoSimOutput, ReportFilesReplaceTheOldOnesOnlyWhenComplete) {
  const Scratch scratch("replace");
  const std::string json = scratch / "s.json", plot = scratch / "s.svg";
  std::filesystem::create_directories(scratch / "runs");
  for (const std::string& f : {json, plot, scratch / "runs/run-0.txt"}) std::ofstream(f) << "old";
  const std::string files = " --json " + json + " --plot " + plot + " --each " + scratch / "runs";

  // Interrupted: a long study, stopped once its files are being written.
  const Scratch capture("term");
  // So many hands that the study is still running when the signal comes.
  const pid_t pid = StartSim("--seed 1 --runs 2 --threads 2 --hands 100000000" + files, capture);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Each of the two runs has its own temporary file in the folder, so two strays mean that both
  // are being written. The deadline keeps a study that never gets there from hanging the test.
  while (Strays(scratch / "runs", {"run-0.txt"}).size() < 2 &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // The two are those of the JSON and the plot. They lie in the same folder as the files they will
  // replace, where a rename can swap them in whole.
  ASSERT_EQ(Strays(scratch.dir, {"s.json", "s.svg", "runs"}).size(), 2u) << "one each, beside";
  ::kill(pid, SIGTERM);
  const Outcome stopped = WaitSim(pid, capture);
  // The program must clean up and still die of the signal, so that its caller sees a termination
  // and not an ordinary exit.
  EXPECT_EQ(stopped.signal, SIGTERM) << stopped.err;
  for (const std::string& f : {json, plot, scratch / "runs/run-0.txt"}) {
    EXPECT_EQ(Slurp(f), "old") << f << " as it was";
  }
  EXPECT_EQ(Strays(scratch.dir, {"s.json", "s.svg", "runs"}), std::vector<std::string>{});
  EXPECT_EQ(Strays(scratch / "runs", {"run-0.txt"}), std::vector<std::string>{});

  // Complete: replaced, and nothing else left.
  const Outcome done = RunSim("--seed 1 --runs 2 --hands 300 --report" + files);
  ASSERT_EQ(done.status, 0) << done.err;
  EXPECT_EQ(Slurp(json).rfind("{\n  \"format\":", 0), 0u);
  EXPECT_EQ(Slurp(plot).rfind("<svg", 0), 0u);
  // Run 0 of a study from seed 1 is the same as a single run with seed 1, byte for byte.
  EXPECT_EQ(Slurp(scratch / "runs/run-0.txt"), RunSim("--seed 1 --hands 300").out);
  EXPECT_EQ(Strays(scratch.dir, {"s.json", "s.svg", "runs"}), std::vector<std::string>{});
  EXPECT_EQ(Strays(scratch / "runs", {"run-0.txt", "run-1.txt"}), std::vector<std::string>{});
}

// Each case runs twice, without and with a line for every hand, and the peaks of resident memory
// are compared. The text is about 50000 * 90 = 4500000 bytes in either case, more than twice the
// 2048 KB allowed, so a program that held it all before writing would fail.
TEST(BingoSimOutput, MemoryStaysFlatHoweverManyLinesAreWritten) {
  const Scratch scratch("memory");
  struct Case {
    std::string args;
    long textBytes;  // about what --every 1 writes
  } const cases[] = {
      {"--seed 1 --hands 50000", 50000L * 90},
      {"--seed 1 --runs 2 --threads 2 --hands 25000 --each " + scratch / "runs", 2 * 25000L * 90},
  };
  for (const Case& c : cases) {
    const Outcome few = RunSim(c.args, ">/dev/null");
    const Outcome all = RunSim(c.args + " --every 1", ">/dev/null");
    ASSERT_EQ(all.status, 0) << all.err;
    EXPECT_LT(all.maxRssKb - few.maxRssKb, 2048)
        << c.args << ": " << c.textBytes / 1000 << " KB of text, held " << all.maxRssKb
        << " KB against " << few.maxRssKb << " KB";
  }
  // Shows that the lines were really written: run 1 has 25000 hands, and a file above 2250000
  // bytes means more than 90 bytes a hand, which bears out the estimate used above.
  EXPECT_GT(std::filesystem::file_size(scratch / "runs/run-1.txt"), 25000u * 90);
}

}  // namespace
