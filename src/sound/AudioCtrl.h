#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"

class AudioPlayer;

// The one scene object through which every sound effect is played: one player, one clip per
// effect. Callers name the effect by passing one of the clip fields to a play operation. The
// fields are set in the scene (BuildAudio); a clip left empty there plays nothing, or the
// button sound where PlayButton is used.
class AudioCtrl final : public Behaviour {
 public:
  // A clip of the player, by name; empty when the scene gives none.
  using Clip = std::string;

  AudioPlayer* audioSource = nullptr;  // the player every effect sounds on
  Clip sndMenuButton;  // every menu, help and credit button; auto play; a door pick; the fallback
  Clip sndMenuCredit;
  Clip sndBtnLine;
  Clip sndBtnBet;  // changing the bet
  Clip sndBtnBetMax;
  Clip sndSpeed;
  Clip sndNoCredit;                // a hand or an extra ball the engine refuses
  Clip sndPay;                     // counting a prize or the jackpot into the credit
  Clip sndJackpotWin;              // the jackpot animation
  std::vector<Clip> sndPrizeMask;  // the fanfare of each pattern won, by pattern index
  Clip sndCardNum;                 // new card numbers, a speed change
  Clip sndOpenCard;                // opening cards
  Clip sndBall;                    // each ball of the main drop
  Clip sndBallExtra;               // each extra ball
  Clip sndExtraOpen;               // the extra-ball offer opening
  Clip sndHeart;                   // the table's heartbeat
  Clip sndHeart2;                  // the bonus game's heartbeat while a pick is awaited
  Clip sndBonusDoor;               // a door opening
  Clip sndBonusBig;                // a bonus game won at the top prize
  Clip sndBonusMed;                // a bonus game won at any other prize
  Clip sndBonusAgain;              // another bonus game following

  // Once, over whatever is sounding (and not cut by later one-shots); nothing for an empty clip.
  void PlayClip(const Clip& clip);
  // PlayClip, with sndMenuButton for an empty clip: the plain button sound when given none.
  void PlayButton(const Clip& clip = {});
  // Makes clip the player's one looping clip, replacing the one there, and starts it.
  void PlayLoop(const Clip& clip);
  // Cuts whatever the player is sounding.
  void Stop();
  // Cuts the one-shots of this clip and nothing else.
  void StopClip(const Clip& clip);
  // The clip's length in seconds, for sequences that wait on it; 0 for an empty or unknown clip.
  float ClipLength(const Clip& clip) const;

  std::unique_ptr<Component> Copy() const override { return std::make_unique<AudioCtrl>(*this); }
};
