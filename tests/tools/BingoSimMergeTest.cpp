// bingo-sim merge: shards pooled into the study they were cut from, what cannot be pooled
// refused with one line, and a thousand shards merged in well under a second.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "SimCommand.h"

namespace {

const std::string study = "--seed 4 --hands 1500 --bet 2 --pick-bonus";

TEST(BingoSimMerge, ShardsGiveTheOneProcessStudysOutputsByteForByte) {
  const Scratch s("merge");
  const Outcome one =
      RunSim(study + " --runs 5 --report --json " + s / "one.json" + " --plot " + s / "one.svg");
  ASSERT_EQ(one.status, 0) << one.err;
  for (const char* cut : {"0 2", "2 1", "3 2"}) {
    const std::string c = cut;
    const std::string first = c.substr(0, 1);
    const Outcome o = RunSim(study + " --first-run " + first + " --runs " + c.substr(2) +
                             " --json " + s / ("shard-" + first + ".json"));
    ASSERT_EQ(o.status, 0) << o.err;
  }
  const std::string shards =
      s / "shard-3.json" + " " + s / "shard-0.json" + " " + s / "shard-2.json";
  const Outcome merged = RunSim("merge " + shards + " --runs 5 --report --json " +
                                s / "merged.json" + " --plot " + s / "merged.svg");
  ASSERT_EQ(merged.status, 0) << merged.err;
  EXPECT_EQ(merged.err, "");
  EXPECT_EQ(merged.out, one.out);
  EXPECT_EQ(Slurp(s / "merged.json"), Slurp(s / "one.json"));
  EXPECT_EQ(Slurp(s / "merged.svg"), Slurp(s / "one.svg"));
  EXPECT_EQ(RunSim("merge " + shards).out, RunSim(study + " --runs 5").out)
      << "without --report, a line per run as the study prints";
}

TEST(BingoSimMerge, WhatCannotBePooledGetsOneLineAndStatusTwo) {
  const Scratch s("refuse");
  for (const char* shard : {"0 2", "1 2", "3 1"}) {
    const std::string c = shard;
    ASSERT_EQ(RunSim(study + " --first-run " + c.substr(0, 1) + " --runs " + c.substr(2) +
                     " --json " + s / ("s" + c.substr(0, 1) + ".json"))
                  .status,
              0);
  }
  { std::ofstream(s / "report.txt") << RunSim(study + " --runs 2 --report").out; }
  const std::string s0 = s / "s0.json", s1 = s / "s1.json", s3 = s / "s3.json";
  const struct {
    std::string args, says;
  } cases[] = {
      {s0 + " " + s1, "run 1 of the study " + study + " is in both " + s0 + " and " + s1},
      {s0 + " " + s3, "lacks runs 2 of 0 to 3"},
      {s0 + " --runs 4", "lacks runs 2 to 3 of 0 to 3"},
      {s0 + " " + s / "report.txt",
       s / "report.txt is not a shard this program can pool: not JSON"},
      {s0 + " " + s / "missing.json", "cannot read " + s / "missing.json"},
      {s0 + " --plot " + s / "o.svg" + " --table " + s / "o.svg",
       "--plot and --table name the same file"},
      {"", "FILE is required"},
  };
  for (const auto& c : cases) {
    const Outcome o = RunSim("merge " + c.args + " --json " + s / "out.json");
    EXPECT_EQ(o.status, 2) << c.args;
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
    EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
  }
  EXPECT_FALSE(std::filesystem::exists(s / "out.json")) << "nothing written on a refusal";
  for (const std::string bad :
       {"--first-run 2", "--runs 2 --first-run -1", "--runs 2 --first-run 2147383648"}) {
    const Outcome o = RunSim(bad + " --hands 10");
    EXPECT_EQ(o.status, 2) << bad;
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
  }
}

TEST(BingoSimMerge, AThousandShardsInUnderASecond) {
  // One shard played, then given the run numbers 0 to 999 (each run its own seed, as a shard
  // would have), so that the test times the merge and not a thousand runs.
  const Scratch s("thousand");
  ASSERT_EQ(RunSim("--seed 0 --runs 1 --hands 2000 --json " + s / "one.json").status, 0);
  nlohmann::ordered_json shard = nlohmann::ordered_json::parse(Slurp(s / "one.json"));
  for (int i = 0; i < 1000; ++i) {
    shard["settings"]["firstRun"] = i;
    shard["runs"][0]["run"] = i;
    shard["runs"][0]["seed"] = i;
    std::ofstream(s / ("shard-" + std::to_string(i) + ".json")) << shard.dump();
  }
  // The best of three, so that a machine busy with other tests does not decide the figure; a
  // shared CI machine may widen the budget (BC_TIMING_SLACK), the figure is printed anyway.
  double seconds = 1e9;
  Outcome o;
  for (int attempt = 0; attempt < 3; ++attempt) {
    const auto start = std::chrono::steady_clock::now();
    o = RunSim("merge " + s.dir.string() + "/shard-*.json --runs 1000 --report --json " +
               s / "merged.json" + " --plot " + s / "merged.svg");
    seconds = std::min(
        seconds, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    ASSERT_EQ(o.status, 0) << o.err;
  }
  EXPECT_EQ(o.out.rfind("Payout study: 1000 runs of 2000 hands, seeds 0 to 999;", 0), 0u);
  std::printf("merge of 1000 shards: %.3f s\n", seconds);
#if !defined(__SANITIZE_ADDRESS__)
  const char* slack = std::getenv("BC_TIMING_SLACK");
  EXPECT_LT(seconds, 1.0 * (slack ? std::max(1.0, std::atof(slack)) : 1.0));
#endif
}

}  // namespace
