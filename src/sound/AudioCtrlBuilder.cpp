/*
 * Creates the audio node and fills in the AudioCtrl on it. The strings have to match the names
 * SoundBank gives the player, and audio is kept by address, so the player must outlive the use of
 * the node.
 */
#include "sound/AudioCtrlBuilder.h"

#include <string>

#include "platform/core/Node.h"
#include "sound/AudioCtrl.h"

namespace {
// Goes with the rows sndPrizeMask0 to sndPrizeMask4 of SoundBank's clipTable; a larger count would
// name clips that table does not make.
constexpr int prizeFanfares = 5;  // full card, border and the three two-row patterns
}  // namespace

AudioCtrl* BuildAudio(Node& parent, AudioPlayer& audio) {
  Node* node = parent.CreateChild("audio");
  auto* ctrl = node->AddComponent<AudioCtrl>();
  ctrl->audioSource = &audio;
  ctrl->sndMenuButton = "sndMenuButton";
  ctrl->sndMenuCredit = "sndMenuCredit";
  ctrl->sndBtnLine = "sndBtnLine";
  ctrl->sndBtnBet = "sndBtnBet";
  ctrl->sndBtnBetMax = "sndBtnBetMax";
  ctrl->sndSpeed = "sndSpeed";
  ctrl->sndNoCredit = "sndNoCredit";
  ctrl->sndPay = "sndPay";
  ctrl->sndJackpotWin = "sndJackpotWin";
  // Pushed in order, so the index equals the number in the name: p = 3 puts "sndPrizeMask3" at
  // index 3.
  for (int p = 0; p < prizeFanfares; ++p)
    ctrl->sndPrizeMask.push_back("sndPrizeMask" + std::to_string(p));
  ctrl->sndCardNum = "sndCardNum";
  ctrl->sndOpenCard = "sndOpenCard";
  ctrl->sndBall = "sndBall";
  ctrl->sndBallExtra = "sndBallExtra";
  ctrl->sndExtraOpen = "sndExtraOpen";
  ctrl->sndHeart = "sndHeart";
  ctrl->sndHeart2 = "sndHeart2";
  ctrl->sndBonusDoor = "sndBonusDoor";
  ctrl->sndBonusBig = "sndBonusBig";
  ctrl->sndBonusMed = "sndBonusMed";
  ctrl->sndBonusAgain = "sndBonusAgain";
  return ctrl;
}
