// bingo-sim as a command: its output contract, its seed, and its answers to bad options.
#include <gtest/gtest.h>

#include <algorithm>

#include "SimCommand.h"

namespace {

// The output is compared whole with a stored fixture, so a change in play, statistics or layout
// shows up here. Reports fall at 0, 1000 and so on up to 20000 hands, which makes 21 lines, and
// the header makes 22.
TEST(BingoSim, PrintsTheHeaderAndALinePerReport) {
  const Outcome o = RunSim("--seed 7 --hands 20000 --every 1000");
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.err, "") << "a given seed is not echoed";
  EXPECT_EQ(o.out, Slurp(std::string(BC_FIXTURES) + "/sim-seed7-hands20000-every1000.txt"));
  EXPECT_EQ(std::count(o.out.begin(), o.out.end(), '\n'), 22) << "header and 21 lines";
}

// Cards and bet are read back from the header, and hands and interval from the report lines. The
// credit, debug pattern and step limit are merely required to be accepted.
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
  // The loop counts the lines after the header and keeps the latest, so last ends as the report at
  // 50 hands.
  for (; std::getline(lines, line); ++count) last = line;
  EXPECT_EQ(count, 3) << "0, 25 and 50 hands";
  EXPECT_EQ(last.substr(0, 10), "0000050 E ");
}

// The seed is the largest unsigned 64-bit value. Leading zeros must not switch to octal, where 010
// would be 8 and the header would say so.
TEST(BingoSim, NumbersAreReadInDecimalOverTheirWholeRange) {
  Outcome o = RunSim("--seed 18446744073709551615 --hands 010 --every 05 --credit -007");
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out.substr(0, o.out.find('\n')), "WAIT 10 HANDS. C 6 B 1") << "010 is ten";
  EXPECT_EQ(std::count(o.out.begin(), o.out.end(), '\n'), 4) << "header and 0, 5 and 10";
}

TEST(BingoSim, TheStepLimitEndingARunEarlySaysSoOnStandardError) {
  // About three steps a hand: 5000 steps end the run at some 1600 of 3000 hands.
  const Outcome cut = RunSim("--seed 1 --hands 3000 --every 1000 --max-steps 5000");
  ASSERT_EQ(cut.status, 0) << cut.err;
  // This takes the last report line, stepping over the closing newline; its first seven characters
  // are the zero-padded count of hands played.
  const std::string last = cut.out.substr(cut.out.rfind('\n', cut.out.size() - 2) + 1);
  const long played = std::stol(last.substr(0, 7));
  // The run must pass 1000 hands so that both outputs hold the 1000-hand line compared below, and
  // must stop short of 3000 to prove that the limit took effect.
  ASSERT_GT(played, 1000);
  ASSERT_LT(played, 3000);
  EXPECT_EQ(cut.err, "bingo-sim: the step limit of 5000 engine steps ended the run early: " +
                         std::to_string(played) +
                         " of 3000 hands played; raise it with --max-steps\n");
  const Outcome full = RunSim("--seed 1 --hands 3000 --every 1000 --max-steps 20000");
  EXPECT_EQ(full.err, "");
  // Keeps the text up to the end of the 1000-hand line. The + 1 steps past the newline that the
  // inner search matched, so the outer one finds the end of that line. Without such a line npos +
  // 1 wraps to 0 and just the header would be compared.
  auto upTo1000 = [](const std::string& text) {
    return text.substr(0, text.find('\n', text.find("\n0001000 ") + 1));
  };
  EXPECT_EQ(upTo1000(cut.out), upTo1000(full.out)) << "the statistics text is as it was";

  // A study says it on standard error and in its report's first line.
  const Outcome study = RunSim("--seed 1 --runs 2 --hands 3000 --max-steps 5000 --report");
  ASSERT_EQ(study.status, 0) << study.err;
  const std::size_t at = study.out.find("\nhands ");
  ASSERT_NE(at, std::string::npos) << study.out;
  // "\nhands " is 7 characters long, and stol stops at the first character that is not a digit.
  // The number is the total over both runs, hence the 6000 in the message below.
  const std::string hands = std::to_string(std::stol(study.out.substr(at + 7)));
  EXPECT_EQ(study.out.rfind("Payout study: 2 runs of 3000 hands (" + hands +
                                " played: the step limit ended 2 runs early), seeds 1 to 2;",
                            0),
            0u)
      << study.out;
  EXPECT_EQ(study.err, "bingo-sim: the step limit of 5000 engine steps ended 2 of 2 runs early: " +
                           hands + " of 6000 hands played; raise it with --max-steps\n");
}

TEST(BingoSim, AnUnseededRunSaysItsSeedAndCanBeReplayed) {
  const Outcome first = RunSim("--hands 300 --every 100");
  ASSERT_EQ(first.status, 0);
  ASSERT_EQ(first.err.rfind("bingo-sim: seed ", 0), 0u) << first.err;
  const std::string seed = first.err.substr(16, first.err.find('\n') - 16);
  // The echoed seed goes back in with the same options. Only standard output is compared, since a
  // given seed is not echoed and standard error therefore differs.
  const Outcome again = RunSim("--hands 300 --every 100 --seed " + seed);
  EXPECT_EQ(again.out, first.out);
}

TEST(BingoSim, BadInputGetsOneLineAndStatusTwo) {
  // Several rows sit one step outside a range: 2147483648 and -2147483649 just miss a signed
  // 32-bit integer, and 18446744073709551616 is one past the largest 64-bit seed. Others are
  // hexadecimal, an exponent, a plus sign, an unknown option, a stray word and an option without
  // its value.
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
      "--seed 18446744073709551616",
      "--seed 0x10",
      "--hands 0x10",
      "--every 1e3",
      "--bet +3",
      "--auto-extra 32",
      "--auto-extra 46",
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
                             "--credit", "--debug-pattern", "--auto-extra", "--pick-bonus"}) {
    EXPECT_NE(o.out.find(option), std::string::npos) << option;
  }
}

}  // namespace
