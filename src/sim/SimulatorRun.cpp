/*
 * Drives the engine through whole hands, one operation per step, and reports its statistics as
 * text. Begin resets the run and writes the header; Continue then plays until a wait or the end,
 * keeping its place in the members so that the next call resumes there. Text goes through Emit to
 * the sink or to the kept string, and a refused write ends the run.
 */
#include "sim/SimulatorRun.h"

#include <cinttypes>
#include <cstdio>

namespace {
constexpr std::int32_t lowCredit = 9999;
constexpr std::int32_t topUp = 10000;
}  // namespace

SimulatorRun::SimulatorRun(Slot& slot, SimConfig config, SimObserver* observer)
    : slot(slot), config(config), observer(observer) {}

void SimulatorRun::SetOutput(SimTextSink* sink) {
  out = sink;
}

void SimulatorRun::MakePicks(SimRandom* random) {
  picks = random;
}

// The engine's hands and statistics are not reset: with 200 hands already counted and an iteration
// of 1000, the run ends after 800 more.
void SimulatorRun::Begin() {
  scapeCount = 0;
  iteration = config.iteration;
  extraCount = config.extraCount;
  waiting = false;
  finished = false;
  stepLimitReached = false;
  outputFailed = false;
  txt.clear();
  // The header shows the open cards from before the run; the run itself plays six.
  lastLine = "WAIT " + std::to_string(iteration) + " HANDS. C " +
             std::to_string(slot.data.cardOpen) + " B " + std::to_string(slot.data.bet);
  Emit(lastLine);
  slot.SetSimulator(true);
  slot.data.cardOpen = SlotConf::CardCount;
}

SimulatorRun::Pause SimulatorRun::Continue() {
  if (finished) return Pause::Finished;
  using Op = SimObserver::Op;
  // Pending picks are made before After is called, so the observer sees the step and its bonus
  // together, while rc stays the step's own result.
  auto step = [&](Op op, auto&& call) {
    if (observer != nullptr) observer->Before(op, slot);
    const std::int32_t rc = call();
    if (picks != nullptr && slot.bonus) Picks();
    if (observer != nullptr) observer->After(op, slot, rc);
  };

  for (;;) {
    if (outputFailed) {
      finished = true;
      return Pause::Finished;
    }
    // After a wait the step is already played, so this part is skipped and only the count below is
    // made; each step counts once.
    if (!waiting) {
      if (slot.data.hands >= static_cast<std::uint32_t>(iteration)) break;
      TopUp();
      switch (slot.data.state) {
        case SlotState::BET:
          // Reports come between hands, before the Play. The closing line is written after the
          // loop, so a last hand on a multiple of lineEvery is reported once.
          if (slot.data.hands % static_cast<std::uint32_t>(config.lineEvery) == 0) AppendLine();
          step(Op::Play, [&] { return slot.Play(); });
          break;
        case SlotState::EXTRA:
          // With 33 main balls and extraCount 12, the 45th ball is still bought at 44 out, and at
          // 45 the hand is stopped. An extraCount of 0 stops at 33.
          if (slot.data.ballCount < static_cast<std::uint32_t>(SlotConf::MainBalls + extraCount)) {
            TopUp();
            step(Op::BuyExtra, [&] { return slot.BuyExtra(); });
          } else {
            step(Op::StopExtra, [&] { return slot.StopExtra(); });
          }
          break;
      }
      if (slot.data.hands % static_cast<std::uint32_t>(config.waitEvery) == 0) {
        waiting = true;
        return Pause::Wait;
      }
    }
    waiting = false;
    // The limit itself is allowed: with a limit of 3, the fourth step ends the run.
    if (++scapeCount > config.escapeLimit) {
      // Early only if hands were left to play: the last step may have been the last hand's Play.
      stepLimitReached = slot.data.hands < static_cast<std::uint32_t>(iteration);
      break;
    }
  }
  AppendLine();
  finished = true;
  return Pause::Finished;
}

void SimulatorRun::RunToEnd() {
  Begin();
  while (Continue() != Pause::Finished) {
  }
}

// A credit of 9999 becomes 19999, while 10000 is left alone. The observer is told, so that added
// credits can be kept out of its figures.
void SimulatorRun::TopUp() {
  if (slot.data.credit > lowCredit) return;
  slot.data.credit += topUp;
  if (observer != nullptr) observer->TopUp(topUp);
}

void SimulatorRun::AppendLine() {
  LineInto(slot, lastLine);
  // The break goes before the line, so the text never ends in an empty line.
  Emit("\n");
  Emit(lastLine);
}

void SimulatorRun::Emit(std::string_view text) {
  if (out == nullptr) {
    // After a failed write the sink is not called again; Continue sees the flag at its next turn
    // and finishes.
    txt += text;
  } else if (!outputFailed && !out->Write(text)) {
    outputFailed = true;
  }
}

void SimulatorRun::Picks() {
  // The switch covers pickBonus too, so the engine's draws inside it also leave the main source
  // alone. It must be switched back before the next step, or the balls would come from the picks'
  // source.
  picks->Picking(true);
  // Stops as soon as the engine clears its bonus flag, even with cards left.
  for (int card = 0; card < SlotConf::CardCount && slot.bonus; ++card) {
    if (slot.bonusPrizeFlag[card] == 1) {
      slot.pickBonus(card, picks->Picks().Below(SlotConf::DoorCount));
    }
  }
  picks->Picking(false);
}

std::string SimulatorRun::Line(const Slot& slot) {
  std::string line;
  LineInto(slot, line);
  return line;
}

void SimulatorRun::LineInto(const Slot& slot, std::string& line) {
  const SlotStats& s = slot.stats;
  const std::uint32_t hands = slot.data.hands;
  // The kept share: a double quotient, narrowed to float, then a float product.
  const float r = s.creditIn == 0
                      ? 0.0f
                      : static_cast<float>(static_cast<double>(s.creditIn - s.creditOut) /
                                           static_cast<double>(s.creditIn)) *
                            100.0f;
  // With 8 hands, 6 of them without a prize, this is 25.00. The equality test also covers the
  // start, where both are 0.
  const float p = hands == s.noPrizeHand ? 0.0f
                                         : static_cast<float>(hands - s.noPrizeHand) /
                                               static_cast<float>(hands) * 100.0f;
  // Formatted on the stack and appended: a run's lines cost no allocation once the line's
  // storage has grown to a line's length.
  char buf[512];
  int n = std::snprintf(
      buf, sizeof buf,
      "%07" PRIu32 " E %" PRId64 " S %" PRId64 " r %.2f     P %.2f     E %" PRId64 "(", hands,
      s.creditIn, s.creditOut, static_cast<double>(r), static_cast<double>(p), s.extraBought);
  for (std::int64_t count : s.prizeCount) {
    // Each piece starts at n, over the previous terminator, so the whole line has to fit in buf.
    n += std::snprintf(buf + n, sizeof buf - static_cast<std::size_t>(n), "%" PRId64 ",", count);
  }
  n += std::snprintf(buf + n, sizeof buf - static_cast<std::size_t>(n),
                     ") JACK %" PRIu32 " %" PRId64, s.jackpot1Count, s.creditOutJackpot);
  line.assign(buf, static_cast<std::size_t>(n));
}
