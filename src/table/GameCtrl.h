#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "base/PrefsStore.h"
#include "base/RandomSource.h"
#include "bonus/BonusHost.h"
#include "engine/Slot.h"
#include "platform/core/Backend.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Sequence.h"
#include "platform/core/SequenceScheduler.h"
#include "platform/core/Vec3.h"

class AudioCtrl;
class BigDisplayCtrl;
class BingoBall;
class BingoCard;
class BingoTrack;
class Bonus1;
class Button;
class HelpCtrl;
class MiniCtrl;
class MyAdMob;
class Node;
class ResourcesCtrl;
class Text;

// The game table's scene object: owns the engine and the sprite catalogue for the life of the
// scene, wires the table's widgets together when the scene starts, keeps the six readouts
// current, runs the button panel, auto play, the ball drop and the count-ups.
//
// Member definitions by concern:
//   GameCtrl.cpp           construction, start-up, readouts, cards, heart, speed, per-frame tick
//   GameCtrlCommands.cpp   the panel, the commands and auto play
//   GameCtrlDrop.cpp       the ball drop and drop end
//   GameCtrlPay.cpp        the prize and jackpot count-ups
//   GameCtrlBonus.cpp      the hand-over to the bonus game and back
//   GameCtrlPacing.cpp     the interstitial pacing
//   GameCtrlSimulator.cpp  the payout simulator panel
class GameCtrl final : public Behaviour, public BonusHost {
 public:
  // The engine draws from random and saves to prefs; the rest comes from the platform (clock,
  // log, sprites, language). Sequences are the app's timed sequences.
  GameCtrl(const Backend& platform, SequenceScheduler& sequences, RandomSource& random,
           PrefsStore& prefs);
  ~GameCtrl() override;
  GameCtrl(const GameCtrl&) = delete;
  GameCtrl& operator=(const GameCtrl&) = delete;

  // --- Filled in the scene; never assigned by code
  AudioCtrl* audioCtrl = nullptr;
  Node* ballHolder = nullptr;     // child 0 is the ball template
  Node* cardHolder = nullptr;     // children 0 to 5 carry the card views
  Node* displayHolder = nullptr;  // children 0 to 5: credit, total bet, prize, jackpot, ball
                                  // count, good total
  Node* buttonsHolder = nullptr;  // children 0 to 6 carry the panel's buttons; 0 to 4 a label
  Node* jackpotWin = nullptr;     // banner shown while the jackpot is counted up
  Node* speed = nullptr;          // speed-level indicator, moved vertically
  BigDisplayCtrl* bigDisplay = nullptr;
  HelpCtrl* helpCtrl = nullptr;  // keeps the auto-extra value
  MiniCtrl* miniCtrl = nullptr;
  MyAdMob* admob = nullptr;
  Node* simulator = nullptr;  // while active, PLAY runs the payout simulator
  Text* txtAutoGame = nullptr;
  Text* txtAutoState = nullptr;  // under the AUTO lamp: off, on, or waiting for the player
  Node* freeExtra = nullptr;     // shown while the offered extra ball costs nothing
  Node* extraBlue = nullptr;     // shown while extra balls are offered
  Node* objHeart = nullptr;  // shown in the extra phase when card 0 to 3 is near a bingo or border
  Node* objVersion = nullptr;  // rocks left and right for ever
  Bonus1* bonus1 = nullptr;

  // --- The controller's own (read by the menu and the tests)
  std::array<BingoBall*, SlotConf::BallsMax> ball{};  // one per ball position 0 to 44
  bool ballDropping = false;       // from a drop's start until drop end, and through a bonus
  bool soundPlaying = false;       // the pattern fanfare plays
  bool prizePaying = false;        // the prize count-up runs
  bool jackpotPaying = false;      // the jackpot count-up runs
  bool ballDroppingExtra = false;  // the running drop is an extra ball
  bool pauseDrop = false;          // the main drop is paused by the player
  bool pauseDropOne = false;       // while paused, one ball has been released
  std::array<std::unique_ptr<BingoTrack>, 4> bingoTrack;  // 0 to 2 main balls, 3 extra balls
  Slot slot;
  Text* credit = nullptr;
  Text* bet = nullptr;  // total bet
  Text* prize = nullptr;
  Text* ballCount = nullptr;  // number of the ball last dropped
  Text* jackpot = nullptr;
  Text* goodTotal = nullptr;  // during the extra offer, the engine's good total; else empty
  std::array<Button*, 7> buttonList{};
  std::array<Text*, 5> buttonText{};
  Vec3 ballRestPos{1200, 340, 0};  // ball holder units: where idle balls wait, off screen
  float pauseDropLastTime = 0;     // seconds since the last pause-button press
  std::unique_ptr<ResourcesCtrl> resources;
  std::array<BingoCard*, SlotConf::CardCount> bingoCards{};
  std::int32_t speedValue = 0;  // 0 to 20
  bool autoGame = false;
  float autoTime = 0;             // seconds since the last command, counted while auto play may act
  std::int32_t scretchBall = -1;  // -1, or the scratch-cover frame still over the big ball
  bool fastPay = false;
  std::uint32_t sndMaskMaskId = 0;  // pattern indexes whose fanfare already played this hand
  float heartTime = 0;
  std::int32_t heartFrame = 0;  // 0 to 9
  // Per level: the wait between two balls of a hand (seconds) and the rolling speed (track units
  // per second). Level 0 is the slowest.
  std::array<std::array<float, 2>, 21> speedList;
  float versionTimer = 0;
  std::int32_t versionMove = 0;  // 0 to 4
  // Drop end has handed the table to the bonus game, which ends with OnBonusEnd; the drop's
  // flags stay up all along, so this tells the bonus game from the drop before it.
  bool inBonusGame = false;
  float autoWaitTime = 0;  // how long auto play has been waiting for the player, for the blink

  // --- Scene object
  void Start() override;
  void Update(float dt) override;
  // One table controller per scene: the scene builder makes it, nothing copies it.
  std::unique_ptr<Component> Copy() const override { return nullptr; }

  // --- Queries of the menu
  Slot& GetSlot();  // the engine, initialised on first use
  bool CanButtonExit() const;

  // --- Commands bound to the panel (byUser false when auto play issues them)
  void OnClickPlay(bool byUser);   // button 4: PLAY / CANCEL / PAUSE / DROP
  void OnClickExtra(bool byUser);  // button 3: TURBO / BUY EXTRA / SCRATCH
  void OnClickBet();               // button 0
  void OnClickCards();             // button 1
  void OnClickCardNumber();        // button 2
  void OnClickSpeed();             // one speed level up, 20 wraps to 0
  void OnClickAuto();
  void StopAutoGame();

  // --- Bonus game hand-over
  void OnBonusEnd() override;  // the bonus screen is done: prizes shown, drop end runs again

  // --- Interstitial pacing
  bool CheckInterstitial();  // true when it has just shown an interstitial (auto play off)
  void IncriaseInterstitial();

  // --- Payout simulator panel
  Sequence simulatorRun();
  std::string simulatorLine() const;

  // The sequences of the table run on these; the bonus screen starts its own there too.
  SequenceScheduler& Sequences() override { return sequences; }

 private:
  friend struct GameCtrlProbe;  // the scene tests reach the private steps through this

  // Start-up and display (GameCtrl.cpp)
  void GetBalls();
  void CreateTrack();
  void GetCards();
  void GetDisplay();
  void GetButtons();
  void UpdateDisplay();
  void UpdateDisplay(std::int32_t credVal, std::uint32_t prizeVal);
  void UpdateJackOpen();
  void jackpotText(std::int32_t value);
  void ResetCards();
  void StopCardAnimation();
  void CheckHeart();
  void ShowAutoState(float dt);
  void SetSpeed(std::int32_t sp);
  std::int32_t LanguageId() const;

  // Panel and auto play (GameCtrlCommands.cpp)
  void UpdateButtons();
  void ChangeAuto(bool on);
  void TryAutoGame(float dt);
  void SetLabel(std::size_t button, const char* text, int fontSize);

  // Ball drop (GameCtrlDrop.cpp)
  void StartDrop30(bool turbo);
  void StartDropExtra();
  Sequence animeBallDropping(std::int32_t start, std::int32_t count, bool turbo);
  void UpdateBallNumbers(std::int32_t begin, bool rePos);
  void OnDropEnd();

  // Count-ups (GameCtrlPay.cpp)
  void StartAnimePay();
  Sequence animePrizePay(std::int32_t prizeValue);
  Sequence animeJackpot();

  // Bonus game hand-over (GameCtrlBonus.cpp)
  Sequence GoBonus();

  SequenceScheduler& sequences;
};
