// bingo-sim --runs: each run is the single run of its seed, the outputs do not depend on the
// threads, and bad study options are refused before anything is played.
#include <gtest/gtest.h>

#include <algorithm>

#include "SimCommand.h"

namespace {

// Seeds count up from the study's own: with --seed 11 and three runs, runs 0, 1 and 2 must match
// single runs seeded 11, 12 and 13. Both commands get the same options, so a difference can come
// only from the study itself, which runs on two threads here.
TEST(BingoSimStudy, RunIIsTheSingleRunWithSeedSPlusI) {
  const Scratch scratch("each");
  const std::string options = " --hands 300 --every 100 --bet 2 --cards 3 --credit 500";
  // Scratch's / binds tighter than +, so the folder path is joined first and the options, which
  // start with a space, are appended after it.
  const Outcome study =
      RunSim("--seed 11 --runs 3 --threads 2 --each " + scratch / "runs" + options);
  ASSERT_EQ(study.status, 0) << study.err;
  EXPECT_EQ(study.err, "");
  std::string lines;
  for (int i = 0; i < 3; ++i) {
    const Outcome single = RunSim("--seed " + std::to_string(11 + i) + options);
    ASSERT_EQ(single.status, 0);
    EXPECT_EQ(Slurp(scratch / ("runs/run-" + std::to_string(i) + ".txt")), single.out) << i;
    // Searching from size - 2 steps over the closing newline, so the match is the one before the
    // last line. For "a\nb\n", of size 4, the search starts at 2, finds 1, and the line starts at
    // 2. The newline stays on the end, so the expected lines join up without separators.
    const std::size_t last = single.out.rfind('\n', single.out.size() - 2) + 1;
    lines += "run " + std::to_string(i) + " seed " + std::to_string(11 + i) + ": " +
             single.out.substr(last);
  }
  EXPECT_EQ(study.out, lines) << "without --report: each run's last statistics line";
}

TEST(BingoSimStudy, OutputsAreTheSameWhateverTheThreads) {
  const Scratch scratch("threads");
  Outcome first;
  // The same five runs are played on one thread and then on five. The thread count also names the
  // output files, so both sets survive for the comparison after the loop.
  for (const char* threads : {"1", "5"}) {
    const std::string tag = threads;
    const Outcome o =
        RunSim("--seed 5 --runs 5 --hands 2000 --report --threads " + tag + " --json " +
               scratch / (tag + ".json") + " --plot " + scratch / (tag + ".svg"));
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err, "") << "no progress bar when standard error is not a terminal";
    // The first pass stores its own outcome, so its comparison below holds trivially; the pass
    // with five threads is the real check.
    if (first.out.empty()) first = o;
    EXPECT_EQ(o.out, first.out);
  }
  EXPECT_EQ(first.out.rfind("Payout study: 5 runs of 2000 hands, seeds 5 to 9;", 0), 0u)
      << first.out;
  EXPECT_NE(first.out.find("\nreturn to player "), std::string::npos) << "the report alone";
  EXPECT_EQ(Slurp(scratch / "1.json"), Slurp(scratch / "5.json"));
  EXPECT_EQ(Slurp(scratch / "1.svg"), Slurp(scratch / "5.svg"));
  EXPECT_NE(Slurp(scratch / "1.json").find("\"runs\": 5"), std::string::npos);
}

TEST(BingoSimStudy, AnUnseededStudySaysItsSeedOnce) {
  const Outcome first = RunSim("--runs 2 --hands 200 --report");
  ASSERT_EQ(first.status, 0);
  ASSERT_EQ(first.err.rfind("bingo-sim: seed ", 0), 0u) << first.err;
  EXPECT_EQ(std::count(first.err.begin(), first.err.end(), '\n'), 1);
  // "bingo-sim: seed " is 16 characters long, so the seed runs from there to the newline. Passing
  // it back must reproduce the whole report.
  const std::string seed = first.err.substr(16, first.err.find('\n') - 16);
  EXPECT_EQ(RunSim("--runs 2 --hands 200 --report --seed " + seed).out, first.out);
}

TEST(BingoSimStudy, BadStudyOptionsGetOneLineAndStatusTwo) {
  const Scratch scratch("bad");
  { std::ofstream(scratch / "file") << "a file, not a folder"; }
  // A regular file stands where a folder is needed, so no output path below it can be created.
  const std::string underFile = scratch / "file";
  // A million hands each: had any run started, the refusal would not be quick.
  const std::string big = " --hands 1000000 --report";
  // The first rows hold bad counts, then study options given without --runs. The later rows name
  // outputs that cannot be written or that collide: /dev/full opens but fails on writing, "./same"
  // is another spelling of "same", and a JSON file or plot may not fall on or inside the --each
  // folder.
  const std::string bad[] = {
      "--runs 0",
      "--runs -2",
      "--runs 100001",
      "--runs 2 --threads 0",
      "--runs 2 --threads -1",
      "--threads 2",
      "--report",
      "--each " + scratch / "x",
      "--json " + scratch / "x.json",
      "--runs 64 --each " + underFile + "/runs" + big,
      "--runs 64 --json " + underFile + "/study.json" + big,
      "--runs 64 --plot " + scratch / "missing/study.svg" + big,
      "--runs 64 --json /dev/full" + big,
      "--runs 64 --plot /dev/full" + big,
      "--runs 64 --json " + scratch.dir.string() + big,
      "--runs 64 --json " + scratch / "same" + " --plot " + scratch / "./same" + big,
      "--runs 64 --each " + scratch / "runs" + " --json " + scratch / "runs/study.json" + big,
      "--runs 64 --each " + scratch / "runs" + " --plot " + scratch / "runs" + big,
      "--runs 64 --each ''" + big,
      "--runs 64 --json ''" + big,
      "--runs 64 --plot ''" + big,
  };
  for (const std::string& args : bad) {
    const Outcome o = RunSim(args);
    EXPECT_EQ(o.status, 2) << args;
    EXPECT_EQ(o.out, "") << args;
    // Exactly one newline means one message line, without usage text after it.
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << args << ": " << o.err;
  }
  // These are paths that refused commands named above, so a leftover would show that an output was
  // created before all the options had been checked.
  EXPECT_FALSE(std::filesystem::exists(scratch / "missing")) << "nothing is created on a refusal";
  EXPECT_FALSE(std::filesystem::exists(scratch / "runs"));
  EXPECT_FALSE(std::filesystem::exists(scratch / "same"));
}

TEST(BingoSimStudy, HelpExplainsTheStudyOptionsAndReadsPlainly) {
  const Outcome o = RunSim("--help");
  EXPECT_EQ(o.status, 0);
  // Each value by its letter, the rule for study options said once.
  for (const char* clutter : {"Needs:", "Excludes:", "INT:", "TEXT", "UINT64"}) {
    EXPECT_EQ(o.out.find(clutter), std::string::npos) << clutter << " in\n" << o.out;
  }
  EXPECT_NE(o.out.find("  --bet B "), std::string::npos) << o.out;
  const Outcome version = RunSim("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("bingo-sim ", 0), 0u) << version.out;
  const Scratch s("version");
  // The "program" field must equal the --version line, whose closing newline is cut off by size()
  // - 1.
  ASSERT_EQ(RunSim("--seed 1 --runs 1 --hands 10 --json " + s / "v.json").status, 0);
  EXPECT_NE(Slurp(s / "v.json")
                .find("\"program\": \"" + version.out.substr(0, version.out.size() - 1) + "\""),
            std::string::npos)
      << "the version a shard carries";
  for (const char* option : {"--runs", "--threads", "--each", "--report", "--json", "--plot",
                             "--auto-extra", "--pick-bonus", "--first-run", "merge"}) {
    EXPECT_NE(o.out.find(option), std::string::npos) << option;
  }
}

}  // namespace
