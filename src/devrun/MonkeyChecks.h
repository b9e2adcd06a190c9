#pragma once

#include <cstdint>
#include <string>

#include "screens/GameScene.h"

class App;

// What must hold after every step of a game played at random, derived two ways where it can be:
//   - the engine's credit is its start minus what it took plus what it paid (hands, bonus
//     prizes, jackpots) plus what it gave outside play (free top-ups, rewarded videos);
//   - once a hand's count-ups have ended, the table's credit readout shows the engine's credit,
//     or that credit less what was given off the table since the readout was last written
//     (such credits show at the table's next readout step);
//   - the table's flags and the engine's state are a state the table's state machine allows;
//   - at most 16 timed sequences are running; exactly one screen is shown.
class MonkeyChecks {
 public:
  static constexpr std::size_t maxSequences = 16;

  MonkeyChecks(App& app, const GameScene::Parts& scene) : app(app), scene(scene) {}

  // "" when everything holds, else the first thing that does not, in one line.
  std::string Check();

  // The resident size of this process in KiB, 0 where it cannot be read.
  static std::int64_t ResidentKiB();

 private:
  std::string CheckEngine();
  std::string CheckTable();
  std::string CheckReadout();

  App& app;
  GameScene::Parts scene;
  bool haveStart = false;
  std::int64_t startCredit = 0;
  std::int64_t topUpAtReadout = 0;  // credits given off the table when the readout last agreed
};
