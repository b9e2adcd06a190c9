// The payout simulator: statistics line, header, waits, limits and a fixed-seed signature.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/core/App.h"
#include "platform/core/Sequence.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/services/ManualClock.h"
#include "platform/services/MemoryPrefs.h"
#include "platform/services/NullLog.h"
#include "platform/services/PcgRandom.h"
#include "sim/SimRandom.h"
#include "sim/SimulatorRun.h"

namespace {

// A started engine on its own draws, clock, store and log. Members are built in declaration order,
// so the four must stand before the slot made from them, and they outlive it at destruction. Two
// Engines with the same seed play the same hands, which lets the tests compare one run with
// another.
struct Engine {
  PcgRandom random;
  ManualClock clock;
  MemoryPrefs prefs;
  NullLog log;
  Slot slot{random, clock, prefs, log};
  explicit Engine(std::uint64_t seed = 7) : random(seed) { slot.tryInit(); }
};

TEST(SimulatorLine, FieldsAndNumberFormats) {
  Engine e;
  SlotStats& s = e.slot.stats;
  struct Case {
    std::uint32_t hands, noPrize;
    std::int64_t in, out;
    const char* expected;
  } const cases[] = {
      {0, 0, 0, 0,
       "0000000 E 0 S 0 r 0.00     P 0.00     E 5(1,2,3,4,5,0,0,0,0,0,0,0,) JACK 2 32000"},
      {123, 23, 1000, 1100,
       "0000123 E 1000 S 1100 r -10.00     P 81.30     E 5(1,2,3,4,5,0,0,0,0,0,0,0,) JACK 2 32000"},
      {12345678, 12345678, 3, 1,
       "12345678 E 3 S 1 r 66.67     P 0.00     E 5(1,2,3,4,5,0,0,0,0,0,0,0,) JACK 2 32000"},
  };
  // In the second row r is (1000 - 1100) / 1000 = -10.00 percent and P is (123 - 23) / 123 = 81.30
  // percent, the share of hands with a prize. The first row has no hands and no credit in, and
  // must print 0.00 for both instead of dividing by zero. Hands are padded to seven digits, and an
  // eighth is not cut.
  for (const Case& c : cases) {
    e.slot.data.hands = c.hands;
    s.noPrizeHand = c.noPrize;
    s.creditIn = c.in;
    s.creditOut = c.out;
    s.extraBought = 5;
    // Entries not listed become zero, hence the seven zeros after the 5 in the expected text.
    s.prizeCount = {1, 2, 3, 4, 5};
    s.jackpot1Count = 2;
    s.creditOutJackpot = 32000;
    EXPECT_EQ(SimulatorRun::Line(e.slot), c.expected);
  }
}

TEST(SimulatorRun, HeaderShowsTheCardsBeforeTheRunAndAFirstLineAtOnce) {
  Engine e;
  // The header must show this 3 although the run leaves 6 behind, so it has to be written before
  // the run changes the cards.
  e.slot.data.cardOpen = 3;
  e.slot.data.bet = 4;
  SimulatorRun run(e.slot, {.iteration = 10, .lineEvery = 5});
  run.RunToEnd();
  std::istringstream text(run.Text());
  std::string header, first;
  std::getline(text, header);
  std::getline(text, first);
  EXPECT_EQ(header, "WAIT 10 HANDS. C 3 B 4");
  EXPECT_EQ(first.substr(0, 10), "0000000 E ");
  EXPECT_EQ(e.slot.data.cardOpen, 6) << "the run plays six cards";
  EXPECT_EQ(e.slot.data.bet, 4);
  EXPECT_TRUE(e.slot.isSimulator);
  EXPECT_EQ(e.slot.data.hands, 10u);
  EXPECT_EQ(e.prefs.writes, 1) << "only the first start's save";
  // Lines at 0 and 5 hands from the loop, at 10 from the finish.
  EXPECT_EQ(std::count(run.Text().begin(), run.Text().end(), '\n'), 3);
}

// Records each engine step and whether the run asked for a wait right after it.
struct StepLog : SimObserver {
  // One entry per engine step, so its size is also the number of steps so far. A hand of several
  // steps repeats its count.
  std::vector<std::uint32_t> handsAfterStep;
  std::int64_t toppedUp = 0;
  void After(Op, const Slot& slot, std::int32_t) override {
    handsAfterStep.push_back(slot.data.hands);
  }
  void TopUp(std::int32_t amount) override { toppedUp += amount; }
};

TEST(SimulatorRun, WaitsAfterEveryStepOfAHandWhoseCountIsAMultiple) {
  Engine e;
  e.slot.data.credit = 0;
  StepLog steps;
  SimulatorRun run(e.slot, {.iteration = 12, .waitEvery = 4}, &steps);
  run.Begin();
  std::vector<std::size_t> waitsAfterStep;
  // The observer has already logged the step when Continue returns, so the size here is that
  // step's number counted from 1. The expected list stores i + 1 for the same reason.
  while (run.Continue() == SimulatorRun::Pause::Wait) {
    waitsAfterStep.push_back(steps.handsAfterStep.size());
  }

  std::vector<std::size_t> expected;
  for (std::size_t i = 0; i < steps.handsAfterStep.size(); ++i) {
    if (steps.handsAfterStep[i] % 4 == 0) expected.push_back(i + 1);
  }
  EXPECT_EQ(waitsAfterStep, expected);
  // Two empty lists would also be equal, so this makes sure that waits really took place.
  EXPECT_GT(expected.size(), 2u) << "hands 4, 8 and 12 each wait at least once";
  EXPECT_EQ(run.scapeCount, static_cast<std::int32_t>(steps.handsAfterStep.size()));
  EXPECT_EQ(steps.handsAfterStep.back(), 12u) << "the run ends right after the 12th Play";
  EXPECT_GE(steps.toppedUp, 10000) << "started from 0 credits";
}

TEST(SimulatorRun, StopsAfterTheEscapeLimit) {
  Engine e;
  StepLog steps;
  SimulatorRun run(e.slot, {.escapeLimit = 10}, &steps);
  run.RunToEnd();
  EXPECT_TRUE(run.Finished());
  // The run ends once the count of steps is above the limit, not when it reaches it: a limit of 10
  // lets 11 steps through.
  EXPECT_EQ(run.scapeCount, 11);
  EXPECT_EQ(steps.handsAfterStep.size(), 11u);
  EXPECT_EQ(run.Continue(), SimulatorRun::Pause::Finished);
}

TEST(SimulatorRun, TheStepLimitIsToldApartFromTheEndOfItsHands) {
  struct Case {
    std::int32_t hands, steps;
    // True when the step limit cut the run before its hands were played. With 100000 hands and a
    // limit of 100 the steps run out first. The last row passes its limit on the very step that
    // completes its hands, and that counts as a normal end.
    bool early;
  } const cases[] = {
      {10, 1000, false},
      {100000, 100, true},
      {1, 0, false},  // the one step is the last hand's Play: nothing was left to play
  };
  for (const Case& c : cases) {
    Engine e;
    SimulatorRun run(e.slot, {.iteration = c.hands, .escapeLimit = c.steps});
    run.RunToEnd();
    EXPECT_EQ(run.StoppedByStepLimit(), c.early) << c.hands << " hands, " << c.steps << " steps";
  }
}

// Keeps what it is given; with refuseFrom set, refuses that write (counted from 0) and the rest.
struct Collect final : SimTextSink {
  std::string text;
  int writes = 0;
  int refuseFrom = -1;
  bool Write(std::string_view piece) override {
    // The count moves only while refuseFrom is set, and is compared before it is raised: with 3,
    // writes 0, 1 and 2 are kept and the fourth is refused.
    if (refuseFrom >= 0 && writes++ >= refuseFrom) return false;
    text += piece;
    return true;
  }
};

TEST(SimulatorRun, AnOutputGetsTheTextAsItIsMadeAndAFailedWriteEndsTheRun) {
  Engine kept;
  SimulatorRun reference(kept.slot, {.iteration = 3000, .lineEvery = 1000});
  reference.RunToEnd();

  Engine streamed;
  Collect out;
  SimulatorRun run(streamed.slot, {.iteration = 3000, .lineEvery = 1000});
  run.SetOutput(&out);
  run.RunToEnd();
  EXPECT_EQ(out.text, reference.Text());
  EXPECT_EQ(run.Text(), "") << "nothing kept";
  // The last line stays readable even when the text goes to an output. The text has no line break
  // at its end, so what follows the last break is the whole last line.
  EXPECT_EQ(run.LastLine(), reference.Text().substr(reference.Text().rfind('\n') + 1));
  EXPECT_FALSE(run.OutputFailed());

  Engine failing;
  Collect refused;
  refused.refuseFrom = 3;  // header, line break, first line; the next line break fails
  SimulatorRun cut(failing.slot, {.iteration = 3000, .lineEvery = 1000});
  cut.SetOutput(&refused);
  cut.RunToEnd();
  EXPECT_TRUE(cut.Finished());
  EXPECT_TRUE(cut.OutputFailed());
  // The second statistics line is due at hand 1000, where its line break is refused; the bound
  // leaves room for one hand more.
  EXPECT_LE(failing.slot.data.hands, 1001u) << "it stopped at the failed write";
}

// After every step: no pick waits, and what each hand picked.
struct PickLog : SimObserver {
  int picks = 0;
  int waiting = 0;  // steps after which a pick was still pending
  int pickedThisHand = 0;
  void After(Op op, const Slot& s, std::int32_t) override {
    // A new hand counts from zero. Otherwise, after a hand with two picks, a Play that leaves no
    // card picked would add 0 - 2 to the total.
    if (op == Op::Play) pickedThisHand = 0;
    int picked = 0;
    for (int card = 0; card < SlotConf::CardCount; ++card) {
      // Flag 1 is a pick still pending and flag 2 one already made. A step can raise waiting more
      // than once, which does no harm as the test asks only for zero.
      if (s.bonusPrizeFlag[card] == 1) ++waiting;
      if (s.bonusPrizeFlag[card] == 2) ++picked;
    }
    // A picked card keeps its flag through the later steps of the hand, so only the increase since
    // the last step is added: going from one picked card to two adds 1, and no change adds 0.
    picks += picked - pickedThisHand;
    pickedThisHand = picked;
    if (s.bonus) ++waiting;
  }
};

// Counts the draws it serves.
struct Counting final : RandomSource {
  PcgRandom inner{99};
  int draws = 0;
  std::int32_t Range(std::int32_t a, std::int32_t b) override {
    ++draws;
    return inner.Range(a, b);
  }
};

TEST(SimulatorRun, PicksAreMadeAtOnceAndDrawOnlyFromTheirOwnSource) {
  PcgRandom dealing(7);
  Counting doors;
  SimRandom random(dealing, doors);
  ManualClock clock;
  MemoryPrefs prefs;
  NullLog log;
  Slot slot(random, clock, prefs, log);
  slot.tryInit();
  PickLog steps;
  SimulatorRun run(slot, {.iteration = 20000}, &steps);
  // Set before the run starts, so that picks are made from the first hand on.
  run.MakePicks(&random);
  run.RunToEnd();
  EXPECT_GT(steps.picks, 20);
  EXPECT_EQ(steps.waiting, 0) << "every pick is made in the step that flags it";
  // One draw for the door and four for the prizes make five a pick, so 21 picks take 105. A single
  // dealing draw taken from this source would break the equality.
  EXPECT_EQ(doors.draws, 5 * steps.picks) << "the door and the four prizes behind the doors";

  // Without picks the first border leaves its pick, and the flag, for good.
  Engine plain;
  PickLog none;
  // Same seed as the dealing above, 7 by default, but with no call to MakePicks.
  SimulatorRun unpicked(plain.slot, {.iteration = 20000}, &none);
  unpicked.RunToEnd();
  EXPECT_EQ(none.picks, 0);
  EXPECT_TRUE(plain.slot.bonus);
}

// The most balls any hand had out.
struct MostBalls : SimObserver {
  std::uint32_t most = 0;
  void After(Op, const Slot& s, std::int32_t) override { most = std::max(most, s.data.ballCount); }
};

TEST(SimulatorRun, ExtraBallsAreBoughtWhileFewerThanTheAutoExtraValueAreOut) {
  for (std::int32_t extra : {0, 6, 12}) {
    Engine e;
    MostBalls balls;
    SimulatorRun run(e.slot, {.iteration = 5000, .extraCount = extra}, &balls);
    run.RunToEnd();
    // Equality checks both sides: no hand goes over the limit, and at least one of the 5000
    // reaches it.
    EXPECT_EQ(balls.most, static_cast<std::uint32_t>(SlotConf::MainBalls + extra)) << extra;
    EXPECT_EQ(e.slot.stats.extraBought == 0, extra == 0) << extra;
  }
}

TEST(SimulatorRun, FixedSeedSignature) {
  // Moves only when the rules or the order of draws change; such a change updates this file.
  std::ifstream in(std::string(BC_FIXTURES) + "/sim-seed7-hands20000-every1000.txt");
  // Stops here, so that a missing file is reported as such and not as a difference in the text.
  ASSERT_TRUE(in) << "fixture missing";
  std::stringstream expected;
  expected << in.rdbuf();
  Engine e(7);
  SimulatorRun run(e.slot, {.iteration = 20000, .lineEvery = 1000});
  run.RunToEnd();
  // The fixture ends with a line break and the run's text does not, so one is added.
  EXPECT_EQ(run.Text() + "\n", expected.str());
}

}  // namespace

namespace {

// The table's way to run it: a timed sequence that waits where the run asks.
Sequence DriveSimulator(SimulatorRun& run, int& waits) {
  // Begin comes before the first Continue. The coroutine holds references to run and waits, so
  // both must live until the sequence has ended.
  run.Begin();
  while (run.Continue() == SimulatorRun::Pause::Wait) {
    ++waits;
    // Shorter than a frame of 1/60 second, so each wait is over by the next frame.
    co_await Wait(0.001);
  }
}

TEST(SimulatorRun, ATimedSequenceDrivesItAcrossFramesToTheSameEnd) {
  Engine straight(11);
  SimulatorRun reference(straight.slot, {.iteration = 12000, .lineEvery = 4000});
  reference.RunToEnd();

  HeadlessBackend backend;
  App app(backend.Services());
  Engine e(11);
  SimulatorRun run(e.slot, {.iteration = 12000, .lineEvery = 4000});
  int waits = 0;
  app.Start(DriveSimulator(run, waits));
  EXPECT_EQ(waits, 1) << "runs at once up to its first wait, at hand 5000";
  int frames = 0;
  // The cap makes a sequence that never ends fail the test instead of hanging it.
  while (app.Sequences().Running() > 0 && frames < 1000) {
    backend.Step(app, 1.0f / 60.0f);
    ++frames;
  }
  EXPECT_TRUE(run.Finished());
  // Start already runs to the first wait, and each frame then runs to the next wait or to the end.
  // With two waits, frame 1 reaches the second and frame 2 finishes.
  EXPECT_EQ(frames, waits) << "one frame per wait";
  EXPECT_GE(waits, 2) << "hands 5000 and 10000, once per step of those hands";
  // Pausing between steps must not change the draws or the lines, so the text equals that of the
  // run made in one go.
  EXPECT_EQ(run.Text(), reference.Text());
}

}  // namespace
