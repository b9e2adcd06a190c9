#pragma once

#include <cstdint>
#include <functional>

#include "help/HelpScene.h"
#include "screens/CreditScene.h"
#include "screens/MenuScene.h"
#include "screens/RecallScene.h"
#include "screens/ShellSettings.h"
#include "screens/TableScene.h"

class App;
class AudioCtrl;
class Button;
class CreditFlash;
class KeyRouter;
class MainCtrl;
class MuteSwitch;
class MyAdMob;
class Node;
class PrefsStore;
class RandomSource;
class ScreenRatio;

// The whole application's scene, under the app's root:
//
//   layout            the UI scaler and the screen fitting (ScreenRatio); MainCtrl, which shows
//                     one screen at a time; the credit readout's flash; the keyboard
//     backdrop        the felt's dark shade past the work area, where the fitting leaves a bar
//     audio           the sound player every screen clicks through
//     admob           the ad manager: its three ads are requested when the scene starts
//     menu            the screen the application opens on
//     table           the game table, with its MENU and HELP buttons beside the ball holder
//     help            the help pages and the auto-extra setting
//     credit          free credits, the rewarded video, the buy buttons
//
// The desktop program and the tests build the same scene; only the services differ.
struct GameScene {
  struct Options {
    bool simulator = false;        // the table's simulator panel: PLAY runs the payout simulator
    std::uint64_t animalSeed = 1;  // the bonus animals' own shuffle
    // The screens' keyboard hints; a phone without keys shows none and asks for taps instead.
    bool keyHints = true;
    ShellSettings settings;
    MuteSwitch* mute = nullptr;  // the player behind M; must be the app's audio player
    // The Close button's node of a full-screen advertisement on show, else null; empty for an
    // SDK that draws none of its own (keys then always reach the screens).
    std::function<Node*()> adClose;
  };

  struct Parts {
    Node* layout = nullptr;
    MainCtrl* main = nullptr;
    ScreenRatio* ratio = nullptr;
    CreditFlash* flash = nullptr;
    KeyRouter* keys = nullptr;
    AudioCtrl* audio = nullptr;
    MyAdMob* admob = nullptr;
    MenuScene::Parts menu;
    TableScene::Parts table;
    HelpScene::Parts help;
    CreditScene::Parts credit;
    RecallScene::Parts recall;
    Button* tableMenu = nullptr;  // the table's way back to the menu
    Button* tableHelp = nullptr;
    Button* tableRecall = nullptr;
    Node* muteSign = nullptr;  // shown over every screen while the sound is off
  };

  static const char* Version();  // "0.1.0"

  // Builds everything and binds the keys into app.Keys(). The engine draws from random and
  // saves to prefs, which must outlive the app.
  static Parts Build(App& app, RandomSource& random, PrefsStore& prefs, const Options& options);
};
