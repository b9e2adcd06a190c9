#pragma once

#include <cstdint>
#include <string>

#include "engine/Slot.h"
#include "table/SimConfig.h"
#include "table/SimObserver.h"

// The payout simulator: plays hands on the engine without animation, buying every extra ball it
// is offered, and writes a header and statistics lines into its text. It stops where the table's
// timed sequence waits, so one drive loop serves the table (a short wait each time) and
// bingo-sim (no waits at all).
class SimulatorRun {
 public:
  enum class Pause { Wait, Finished };

  explicit SimulatorRun(Slot& slot, SimConfig config = {}, SimObserver* observer = nullptr);

  // The run's start: header, simulator mode (nothing saved from now on), six open cards.
  void Begin();
  // Plays until the run asks for a wait or ends. Call Begin first.
  Pause Continue();
  // Begin, then Continue until the end.
  void RunToEnd();

  bool Finished() const { return finished; }
  // The text so far: the header, then a line break and a statistics line for each report.
  const std::string& Text() const { return txt; }

  // The statistics line of the engine as it is now.
  static std::string Line(const Slot& slot);

  std::int32_t scapeCount = 0;  // engine steps made so far
  std::int32_t iteration = 0;
  std::int32_t extraCount = 0;

 private:
  void TopUp();
  void AppendLine();

  Slot& slot;
  SimConfig config;
  SimObserver* observer;
  std::string txt;
  bool waiting = false;  // resumed after a wait: the step count is still to be made
  bool finished = false;
};
