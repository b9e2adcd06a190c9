#pragma once

#include <cstdint>
#include <string>

namespace CLI {
class App;
}

// The options of a run that is recorded, played back, played headless or played by the monkey:
//   --record FILE      every frame's time step and inputs written to FILE, to be played again
//   --replay FILE      plays FILE back on a store of its own made from the state it recorded
//                      (with --record, the replay is recorded again)
//   --headless         no window and no sound device, as fast as the frames can be made, in
//                      frames of 1/60 s unless a replay or the monkey gives them
//   --frames N         (the desktop option) stop after N frames, each of 1/60 s
//   --dump-state       one last line: credit=C jackpot1=J hands=H creditIn=I creditOut=O
//                      state=BET|EXTRA, once the hand in play is settled, for every kind of run
//   --monkey N         N steps of random presses of the live screen's buttons and keys, with
//                      random frame times, the game's invariants checked after each (and, when
//                      headless in a build without sanitizers, memory flat from step 1000 on)
// A replay or the monkey opens no web page the game asks for.
//   --auto-extra N     the help screen's auto-extra value at the start (33 to 45)
//   --log-saves FILE   each save's values appended to FILE, a line per save, before it commits
struct RunOptions {
  std::string record;
  std::string replay;
  bool headless = false;
  bool framesGiven = false;  // --frames was given: the run ends after that many frames
  int frames = 0;            // filled from the desktop options' --frames once read
  bool dumpState = false;
  std::int64_t monkey = 0;     // steps; 0 for none
  std::int32_t autoExtra = 0;  // 0 when not given
  std::string logSaves;

  // A run whose frame loop is the program's own rather than the desktop's real-time one.
  bool Own() const {
    return headless || !record.empty() || !replay.empty() || monkey > 0 || framesGiven;
  }

  // Adds the options to a program's command line. Called last: the options that cannot go with
  // these (--seed with --replay, --screenshot with --headless, ...) are found by name.
  static void Add(CLI::App& app, RunOptions& run);
};
