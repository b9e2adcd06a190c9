#pragma once

#include <cstdint>
#include <string>

#include "engine/Slot.h"
#include "sim/SimConfig.h"
#include "sim/SimObserver.h"
#include "sim/SimRandom.h"
#include "sim/SimTextSink.h"

// The payout simulator: plays hands on the engine without animation, buying every extra ball it
// is offered, and writes a header and statistics lines into its text. It stops where the table's
// timed sequence waits, so one drive loop serves the table (a short wait each time) and
// bingo-sim (no waits at all).
class SimulatorRun {
 public:
  enum class Pause { Wait, Finished };

  explicit SimulatorRun(Slot& slot, SimConfig config = {}, SimObserver* observer = nullptr);

  // Sends the text to out as it is made instead of keeping it: Text() stays empty, and a run of
  // any length holds one line at a time. A write that fails ends the run. Set before Begin.
  void SetOutput(SimTextSink* out);
  // Makes every pending bonus pick right after the step that flagged it, at a door drawn from
  // the picks' own source; the engine must draw from random. Set before Begin.
  void MakePicks(SimRandom* random);

  // The run's start: header, simulator mode (nothing saved from now on), six open cards.
  void Begin();
  // Plays until the run asks for a wait or ends. Call Begin first.
  Pause Continue();
  // Begin, then Continue until the end.
  void RunToEnd();

  bool Finished() const { return finished; }
  // The run ended on its step limit before it had played its hands.
  bool StoppedByStepLimit() const { return stepLimitReached; }
  // The output refused a write; the run ended there.
  bool OutputFailed() const { return outputFailed; }
  // The text so far: the header, then a line break and a statistics line for each report.
  const std::string& Text() const { return txt; }
  // The latest statistics line (the header before the first).
  const std::string& LastLine() const { return lastLine; }

  // The statistics line of the engine as it is now.
  static std::string Line(const Slot& slot);
  // The same, into line, reusing its storage.
  static void LineInto(const Slot& slot, std::string& line);

  std::int32_t scapeCount = 0;  // engine steps made so far
  std::int32_t iteration = 0;
  std::int32_t extraCount = 0;

 private:
  void TopUp();
  void AppendLine();
  void Emit(std::string_view text);
  void Picks();

  Slot& slot;
  SimConfig config;
  SimObserver* observer;
  SimTextSink* out = nullptr;
  SimRandom* picks = nullptr;
  std::string txt;
  std::string lastLine;
  bool waiting = false;  // resumed after a wait: the step count is still to be made
  bool finished = false;
  bool stepLimitReached = false;
  bool outputFailed = false;
};
