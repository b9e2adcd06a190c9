#pragma once

// The real table scene on the headless backend, stepped frame by frame, and a way to find the
// seed of a hand with a wanted shape (a bare engine with the same seed deals the same hands).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "bonus/Bonus1.h"
#include "engine/Slot.h"
#include "help/HelpCtrl.h"
#include "platform/core/App.h"
#include "platform/core/Button.h"
#include "platform/core/Image.h"
#include "platform/core/Node.h"
#include "platform/core/Text.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/services/ManualClock.h"
#include "platform/services/MemoryPrefs.h"
#include "platform/services/NullLog.h"
#include "platform/services/PcgRandom.h"
#include "screens/TableScene.h"
#include "sound/SoundBank.h"
#include "table/GameCtrl.h"
#include "texts/LanguageSourceScope.h"
#include "widgets/BigDisplayCtrl.h"
#include "widgets/BingoBall.h"
#include "widgets/BingoCard.h"

// The table's private steps, for the few tests that start one directly.
struct GameCtrlProbe {
  static void UpdateDisplay(GameCtrl& g) { g.UpdateDisplay(); }
  static void UpdateDisplay(GameCtrl& g, std::int32_t c, std::uint32_t p) { g.UpdateDisplay(c, p); }
  static void SetSpeed(GameCtrl& g, std::int32_t sp) { g.SetSpeed(sp); }
  static void StartJackpot(GameCtrl& g) {
    g.jackpotPaying = true;
    g.sequences.Start(g.animeJackpot());
  }
  static void StartPrize(GameCtrl& g) { g.StartAnimePay(); }
};

namespace table_test {

// Settings of one table; the defaults are a fresh start.
struct TableSetup {
  std::int32_t credit = -1;  // saved credit before the start; -1: none saved (a first start)
  std::uint8_t cardOpen = 6;
  std::uint8_t bet = 1;
  bool ads = false;        // with the headless ads SDK (else none: no interstitial ever)
  bool simulator = false;  // the simulator panel active
  std::string language = "en";
};

// Readouts by display-holder child.
enum Readout { credit = 0, totalBet = 1, prize = 2, jackpot = 3, ballCount = 4, goodTotal = 5 };
// Buttons by panel child.
enum Panel { btBet = 0, btCards, btNumbers, btExtra, btPlay, btSpeed, btAuto };

inline constexpr float frameTime = 0.01f;

// A saved game with this credit. The jackpot is written too: a store without it is a first
// start, which would begin at the start credit instead.
inline void WriteSave(MemoryPrefs& prefs, std::int32_t credit) {
  prefs.Write({{"PCREDIT", credit}, {"PJACKPOT1", SlotConf::JackpotMin}});
}

// A bare engine dealt exactly as the table's: same seed, same saved credit, same options.
struct BareEngine {
  PcgRandom random;
  ManualClock clock;
  MemoryPrefs prefs;
  NullLog log;
  Slot slot{random, clock, prefs, log};
  BareEngine(std::uint64_t seed, const TableSetup& setup) : random(seed) {
    if (setup.credit >= 0) WriteSave(prefs, setup.credit);
    slot.tryInit();
    slot.data.cardOpen = setup.cardOpen;
    slot.data.bet = setup.bet;
  }
};

// The first seed from 1 on whose first hand, played on a bare engine, the predicate accepts.
// The predicate may go on playing (buying extra balls the way the test will).
inline std::uint64_t FindSeed(const std::function<bool(Slot&)>& handIs,
                              const TableSetup& setup = {}, std::uint64_t maxSeed = 200000) {
  for (std::uint64_t seed = 1; seed <= maxSeed; ++seed) {
    BareEngine e(seed, setup);
    if (e.slot.Play() == 0 && handIs(e.slot)) return seed;
  }
  ADD_FAILURE() << "no seed up to " << maxSeed << " deals such a hand";
  return 0;
}

class Table {
 public:
  explicit Table(std::uint64_t seed, TableSetup setup = {})
      : random(seed), language(backend.language) {
    backend.language.Set(setup.language);
    SoundBank::Install(backend.audio, "");
    if (setup.credit >= 0) WriteSave(prefs, setup.credit);
    Backend services = backend.Services();
    if (!setup.ads) services.ads = nullptr;
    app = std::make_unique<App>(services);
    parts = TableScene::Build(*app, random, prefs, {.simulator = setup.simulator});
    TableScene::BindKeys(app->Keys(), parts);
    game = parts.game;
    Step();  // the scene starts
    if (setup.credit >= 0) {
      EXPECT_EQ(game->slot.data.credit, setup.credit)
          << "the table starts with the credit asked for";
    }
    // Bet and cards the way a player sets them.
    while (game->slot.data.cardOpen != setup.cardOpen) game->OnClickCards();
    while (game->slot.data.bet != setup.bet) game->OnClickBet();
  }
  ~Table() { app.reset(); }  // sequences and scene go before the services they use

  void Step(int frames = 1, float dt = frameTime) { backend.Step(*app, dt, frames); }
  // Frames until the condition holds; false when it did not within the time.
  bool StepUntil(const std::function<bool()>& done, double seconds = 120, float dt = frameTime) {
    const double until = app->Time() + seconds;
    while (!done()) {
      if (app->Time() > until) return false;
      Step(1, dt);
    }
    return true;
  }
  void Press(Key key) {
    backend.events.KeyDown(key);
    Step();
  }
  // Frames until the table waits for the player: no drop, no count-up, no bonus game.
  bool Settle(double seconds = 300, float dt = frameTime) {
    return StepUntil(
        [&] {
          return !game->ballDropping && !game->prizePaying && !game->jackpotPaying &&
                 !game->soundPlaying;
        },
        seconds, dt);
  }

  Slot& slot() { return game->slot; }
  const std::string& ReadoutText(Readout r) const {
    return game->displayHolder->Child(r)->GetComponent<Text>()->text;
  }
  Color ReadoutColor(Readout r) const {
    return game->displayHolder->Child(r)->GetComponent<Text>()->color;
  }
  Button& PanelButton(Panel b) const {
    return *game->buttonsHolder->Child(b)->GetComponent<Button>();
  }
  std::string Label(Panel b) const {
    const Text* t = game->buttonsHolder->Child(b)->Child(0)->GetComponent<Text>();
    return t->text;
  }
  int LabelSize(Panel b) const {
    return game->buttonsHolder->Child(b)->Child(0)->GetComponent<Text>()->fontSize;
  }
  // How often a clip has been started so far.
  int Plays(const std::string& clip) const {
    int n = 0;
    for (const auto& p : backend.audio.Plays()) n += p.clip == clip ? 1 : 0;
    return n;
  }
  // Balls that have left their resting place (the rest position is off the screen).
  int BallsOut() const {
    int n = 0;
    for (BingoBall* b : game->ball) n += b->Owner()->position.x != game->ballRestPos.x ? 1 : 0;
    return n;
  }
  int BallCountReadout() const { return std::stoi(ReadoutText(ballCount)); }

  HeadlessBackend backend;
  MemoryPrefs prefs;
  PcgRandom random;
  LanguageSourceScope language;
  std::unique_ptr<App> app;
  TableScene::Parts parts;
  GameCtrl* game = nullptr;
};

}  // namespace table_test
