// bingo-sim as a command: its output contract, its seed, and its answers to bad options.
#include <gtest/gtest.h>

#include <algorithm>

#include "SimCommand.h"

namespace {

TEST(BingoSim, PrintsTheHeaderAndALinePerReport) {
  const Outcome o = RunSim("--seed 7 --hands 20000 --every 1000");
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.err, "") << "a given seed is not echoed";
  EXPECT_EQ(o.out, Slurp(std::string(BC_FIXTURES) + "/sim-seed7-hands20000-every1000.txt"));
  EXPECT_EQ(std::count(o.out.begin(), o.out.end(), '\n'), 22) << "header and 21 lines";
}

TEST(BingoSim, OptionsReachTheRun) {
  const Outcome o = RunSim(
      "--seed 1 --hands 50 --every 25 --bet 3 --cards 2 --credit -5 "
      "--debug-pattern 8 --max-steps 1000");
  ASSERT_EQ(o.status, 0) << o.err;
  std::istringstream lines(o.out);
  std::string header, line, last;
  std::getline(lines, header);
  EXPECT_EQ(header, "WAIT 50 HANDS. C 2 B 3");
  int count = 0;
  for (; std::getline(lines, line); ++count) last = line;
  EXPECT_EQ(count, 3) << "0, 25 and 50 hands";
  EXPECT_EQ(last.substr(0, 10), "0000050 E ");
}

TEST(BingoSim, AnUnseededRunSaysItsSeedAndCanBeReplayed) {
  const Outcome first = RunSim("--hands 300 --every 100");
  ASSERT_EQ(first.status, 0);
  ASSERT_EQ(first.err.rfind("bingo-sim: seed ", 0), 0u) << first.err;
  const std::string seed = first.err.substr(16, first.err.find('\n') - 16);
  const Outcome again = RunSim("--hands 300 --every 100 --seed " + seed);
  EXPECT_EQ(again.out, first.out);
}

TEST(BingoSim, BadInputGetsOneLineAndStatusTwo) {
  const char* const bad[] = {
      "--bet 0",
      "--bet 11",
      "--cards 0",
      "--cards 7",
      "--debug-pattern 9",
      "--debug-pattern -1",
      "--credit 2147483648",
      "--credit -2147483649",
      "--hands 0",
      "--max-steps 0",
      "--every 0",
      "--hands many",
      "--seed -3",
      "--frobnicate",
      "stray",
      "--bet",
  };
  for (const char* args : bad) {
    const Outcome o = RunSim(args);
    EXPECT_EQ(o.status, 2) << args;
    EXPECT_EQ(o.out, "") << args;
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << args << ": " << o.err;
  }
}

TEST(BingoSim, HelpExplainsEveryOption) {
  const Outcome o = RunSim("--help");
  EXPECT_EQ(o.status, 0);
  for (const char* option : {"--seed", "--hands", "--max-steps", "--bet", "--cards", "--every",
                             "--credit", "--debug-pattern"}) {
    EXPECT_NE(o.out.find(option), std::string::npos) << option;
  }
}

}  // namespace
