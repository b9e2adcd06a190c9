#pragma once

#include <cstdint>

class App;
class AudioCtrl;
class Bonus1;
class GameCtrl;
class HelpCtrl;
class KeyMap;
class MyAdMob;
class Node;
class PrefsStore;
class RandomSource;

// The game table's scene at 1920 x 1080 (origin at the centre, y up), under the app's root:
//
//   readouts along the top: credit, total bet, prize, jackpot, ball count, good total
//   six cards in two columns of three on the left; the big display and the mini prize table
//   beside them; the ball holder with its four tracks at the right edge; the panel of seven
//   buttons along the bottom (bet, open cards, card numbers, turbo / buy extra / scratch,
//   play / cancel / pause / drop, speed with its gauge, auto with its indicator)
//
// Over them: the extra-ball markers, the heart, the jackpot banner, the version badge, the
// simulator panel (inactive unless asked for) and the bonus game's panel.
struct TableScene {
  struct Options {
    bool simulator = false;        // the simulator panel is active: PLAY runs the payout simulator
    std::uint64_t animalSeed = 1;  // the bonus animals' own shuffle
    bool keyHints = true;          // the bonus game says its keys (not on a touch screen)
    // The whole application places the table among its other screens and shares with it the
    // sound player, the help screen's setting and the ad manager. Left null, the table stands
    // alone under the app's root with a UI scaler and parts of its own.
    Node* parent = nullptr;
    AudioCtrl* audio = nullptr;
    HelpCtrl* help = nullptr;
    MyAdMob* admob = nullptr;
  };

  // What the shell and the tests hold on to; the scene owns them all.
  struct Parts {
    Node* table = nullptr;  // the table's root node, carrying the GameCtrl and the UI scaler
    GameCtrl* game = nullptr;
    AudioCtrl* audio = nullptr;
    HelpCtrl* help = nullptr;
    MyAdMob* admob = nullptr;
    Bonus1* bonus1 = nullptr;
    Node* simulator = nullptr;
  };

  // Builds the table under options.parent, else app.Root(). The engine draws from random and
  // saves to prefs, which must outlive the app; the platform services are the app's.
  static Parts Build(App& app, RandomSource& random, PrefsStore& prefs, Options options);
  // Space = button 4, Enter = button 3, B, O, N = bet, open cards, card numbers, S = speed,
  // A = auto, 1 to 4 = the bonus doors. A key presses its button only while it is live and
  // interactable, as a click would.
  static void BindKeys(KeyMap& keys, const Parts& parts);
};
