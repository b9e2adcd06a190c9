// The table controller: the button panel, the player's commands and auto play.
//
// The table's state is the engine's state with the controller's flags:
//   betting      BET, no drop               a hand may be started, bet and cards changed
//   main drop    any, ballDropping          the 33 main balls roll; paused while pauseDrop
//   extra offer  EXTRA, no drop             an extra ball may be bought or the phase ended
//   extra drop   EXTRA, ballDroppingExtra   one extra ball rolls; scratch cover while
//                                           scretchBall >= 0
//   bonus game   any, inBonusGame           the bonus screen runs after a drop; the panel is
//                                           left as the drop left it, PAUSE unavailable
#include <algorithm>
#include <cstdint>

#include "help/HelpCtrl.h"
#include "platform/core/Button.h"
#include "platform/core/Node.h"
#include "platform/core/Text.h"
#include "sound/AudioCtrl.h"
#include "table/GameCtrl.h"
#include "texts/Language.h"
#include "texts/TextLang.h"
#include "widgets/BigDisplayCtrl.h"
#include "widgets/BingoCard.h"
#include "widgets/MiniCtrl.h"
#include "widgets/ResourcesCtrl.h"

namespace {

constexpr const char* labelBet = "BET|APOSTA|APUESTA";
constexpr const char* labelCards = "OPEN\nCARDS|ABRIR\nCARTELAS|ABRIR\nCARTON";
constexpr const char* labelNumbers = "CARD\nNUMBERS|MUDAR\nNÚMEROS|CAMBIAR\nNÚMEROS";
constexpr const char* labelTurbo = "TURBO|TURBO|TURBO";
constexpr const char* labelBuyExtra = "BUY\nEXTRA|BOLA\nEXTRA|EXTRA";
constexpr const char* labelScratch = "SCRATCH|FILAR|ARANÃR";
constexpr const char* labelPlay = "PLAY|JOGAR|JUGAR";
constexpr const char* labelCancel = "CANCEL|CANCELAR|CANCELAR";
constexpr const char* labelPause = "PAUSE|PAUSA|PAUSA";
constexpr const char* labelDrop = "DROP|BOLA|BOLA";

constexpr Color autoOn{1, 1, 0, 1};
constexpr Color autoOff{112.0f / 255.0f, 45.0f / 255.0f, 0.1f, 0.2f};

constexpr float doublePress = 0.5f;  // seconds: a second DROP within this lifts the pause

void Enable(Button* button, bool on) {
  if (button != nullptr) button->interactable = on;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The panel

void GameCtrl::SetLabel(std::size_t button, const char* text, int fontSize) {
  Text* label = buttonText[button];
  if (label == nullptr) return;
  label->text = TextLang::TranslateText(text, LanguageId());
  label->fontSize = fontSize;
}

void GameCtrl::UpdateButtons() {
  const bool extraState = slot.data.state == SlotState::EXTRA;
  SetLabel(0, labelBet, buttonText[0] ? buttonText[0]->fontSize : 48);
  SetLabel(1, labelCards, buttonText[1] ? buttonText[1]->fontSize : 48);
  SetLabel(2, labelNumbers, buttonText[2] ? buttonText[2]->fontSize : 48);
  for (std::size_t i = 0; i < 3; ++i) Enable(buttonList[i], !ballDropping && !extraState);
  Enable(buttonList[3], !ballDropping);
  Node* label4 = buttonText[4] != nullptr ? buttonText[4]->Owner() : nullptr;

  if (ballDropping) {
    if (scretchBall < 0) {
      SetLabel(3, ballDroppingExtra ? labelBuyExtra : labelTurbo, 48);
    } else {
      SetLabel(3, labelScratch, 38);
      Enable(buttonList[3], true);
    }
    if (ballDroppingExtra) {
      Enable(buttonList[4], false);
      return;
    }
    // Nothing to hold or release while the bonus game is on: PAUSE shows it cannot be pressed.
    Enable(buttonList[4], !inBonusGame);
    SetLabel(4, pauseDrop ? labelDrop : labelPause, 38);
    if (label4 != nullptr) label4->scale = {1, 1, 1};
    return;
  }

  Enable(buttonList[4], true);
  if (extraState) {
    SetLabel(3, labelBuyExtra, 48);
    SetLabel(4, labelCancel, 32);
    if (label4 != nullptr) label4->scale = {0.9f, 1, 1};
  } else {
    SetLabel(3, labelTurbo, 48);
    SetLabel(4, labelPlay, 48);
    if (label4 != nullptr) label4->scale = {1, 1, 1};
  }
}

// ---------------------------------------------------------------------------------------------
// PLAY / CANCEL / PAUSE / DROP

void GameCtrl::OnClickPlay(bool byUser) {
  autoTime = 0;
  if (byUser && autoGame) ChangeAuto(false);
  if (simulator != nullptr && simulator->IsLive()) {
    sequences.Start(simulatorRun());
    return;
  }
  if (soundPlaying) return;
  if (prizePaying || jackpotPaying) {
    fastPay = true;
    return;
  }

  if (!ballDropping) {
    switch (slot.data.state) {
      case SlotState::EXTRA:  // CANCEL: the extra phase ends and the hand is paid
        slot.StopExtra();
        CheckHeart();
        miniCtrl->SetStayOn(true);
        bigDisplay->SetBolin();
        freeExtra->SetActive(false);
        // No extra ball is offered any more: the offer's marker and its to-win readout go too.
        extraBlue->SetActive(false);
        goodTotal->text.clear();
        if (slot.data.state == SlotState::BET && slot.GetPrize(slot.result) != 0) StartAnimePay();
        UpdateButtons();
        StopCardAnimation();
        return;
      case SlotState::BET:  // PLAY
        if (CheckInterstitial()) return;
        if (slot.Play() == 0)
          StartDrop30(false);
        else
          audioCtrl->PlayClip(audioCtrl->sndNoCredit);
        return;
    }
    return;
  }

  // An extra drop never gets here: button 4 is disabled then and auto play waits for drops.
  // During the bonus game the drop is over and button 4 keeps the drop's PAUSE or DROP; a
  // press then has nothing to hold or release, and leaves the panel as it is.
  if (ballDroppingExtra || inBonusGame) return;
  if (!pauseDrop) {
    pauseDrop = true;
    UpdateButtons();
  } else {
    pauseDropOne = true;
    if (pauseDropLastTime < doublePress) {
      pauseDrop = false;
      UpdateButtons();
    }
  }
  pauseDropLastTime = 0;
}

// ---------------------------------------------------------------------------------------------
// TURBO / BUY EXTRA / SCRATCH

void GameCtrl::OnClickExtra(bool byUser) {
  autoTime = 0;
  if (byUser && autoGame) ChangeAuto(false);
  if (scretchBall >= 0) {
    ++scretchBall;
    if (scretchBall >= static_cast<std::int32_t>(resources->scretch.size())) scretchBall = -1;
    bigDisplay->SetBigBall(slot.data.balls[slot.data.ballCount - 1], scretchBall);
    return;
  }
  if (soundPlaying) return;
  if (prizePaying || jackpotPaying) {
    fastPay = true;
    return;
  }
  if (ballDropping) return;

  switch (slot.data.state) {
    case SlotState::BET:  // TURBO
      if (CheckInterstitial()) return;
      if (slot.Play() == 0)
        StartDrop30(true);
      else
        audioCtrl->PlayClip(audioCtrl->sndNoCredit);
      return;
    case SlotState::EXTRA:  // BUY EXTRA
      if (slot.BuyExtra() == 0) {
        // The fourth extra ball of a hand counts toward the interstitial like a hand.
        if (slot.data.ballCount == 37) IncriaseInterstitial();
        StartDropExtra();
      } else {
        audioCtrl->PlayClip(audioCtrl->sndNoCredit);
      }
      return;
  }
}

// ---------------------------------------------------------------------------------------------
// Bet, open cards, card numbers: only between hands (also while a prize is counted up)

void GameCtrl::OnClickBet() {
  if (ballDropping || slot.data.state == SlotState::EXTRA) return;
  audioCtrl->PlayClip(audioCtrl->sndBtnBet);
  if (++slot.data.bet > SlotConf::BetMax) slot.data.bet = 1;
  miniCtrl->UpdateBet();
  ResetCards();
  goodTotal->text.clear();
  UpdateDisplay();
  UpdateJackOpen();
}

void GameCtrl::OnClickCards() {
  if (ballDropping || slot.data.state == SlotState::EXTRA) return;
  audioCtrl->PlayClip(audioCtrl->sndOpenCard);
  if (++slot.data.cardOpen > slot.data.card.size()) slot.data.cardOpen = 1;
  ResetCards();
  miniCtrl->ClearGood();
  UpdateDisplay();
  goodTotal->text.clear();
}

void GameCtrl::OnClickCardNumber() {
  if (ballDropping || slot.data.state == SlotState::EXTRA) return;
  audioCtrl->PlayClip(audioCtrl->sndCardNum);
  slot.ShuffleCards();
  ResetCards();
  miniCtrl->ClearGood();
  goodTotal->text.clear();
}

// ---------------------------------------------------------------------------------------------
// Speed and auto: accepted in every state

void GameCtrl::OnClickSpeed() {
  audioCtrl->PlayClip(audioCtrl->sndCardNum);
  SetSpeed(speedValue + 1);
}

void GameCtrl::OnClickAuto() {
  autoTime = 0;
  audioCtrl->PlayClip(audioCtrl->sndMenuButton);
  ChangeAuto(!autoGame);
}

void GameCtrl::StopAutoGame() {
  if (autoGame) ChangeAuto(false);
}

void GameCtrl::ChangeAuto(bool on) {
  autoGame = on;
  txtAutoGame->text = "AUTO";
  txtAutoGame->color = on ? autoOn : autoOff;
}

// One step of auto play, every frame while it is on. It never forces anything: short of credit
// it waits, and stays on.
void GameCtrl::TryAutoGame(float dt) {
  if (ballDropping || prizePaying) return;
  autoTime += dt;
  switch (slot.data.state) {
    case SlotState::EXTRA:
      if (static_cast<std::int32_t>(slot.data.ballCount) < helpCtrl->GetExtraAuto()) {
        const std::int64_t funds =
            std::int64_t{slot.data.credit} + std::int64_t{slot.GetPrize(slot.result)};
        if (funds >= slot.extraPrice && autoTime > 1.0f) OnClickExtra(false);
      } else if (autoTime > 2.0f) {
        OnClickPlay(false);
      }
      return;
    case SlotState::BET:
      if (autoTime > 0.5f && slot.data.credit >= static_cast<std::int32_t>(slot.data.cardOpen) *
                                                     static_cast<std::int32_t>(slot.data.bet))
        OnClickPlay(false);
      return;
  }
}
