/*
 * Drives the screens and the credit offers from button handlers and one per-frame tick. A handler
 * that switches screens tests any guard first, then clicks, sets the banner, lets Show swap the
 * nodes and stops auto play; help and recall also remember where they were opened from, for the
 * way back. The credit is not kept here: it is read from the engine's Slot through gameCtrl at
 * each use, and the labels are rebuilt from it.
 */
#include "screens/MainCtrl.h"

#include <cstdio>
#include <utility>

#include "ads/MyAdMob.h"
#include "engine/Slot.h"
#include "help/HelpPages.h"
#include "platform/core/Backend.h"
#include "platform/core/Button.h"
#include "platform/core/Node.h"
#include "platform/core/Text.h"
#include "screens/RecallCtrl.h"
#include "sound/AudioCtrl.h"
#include "table/GameCtrl.h"
#include "texts/Language.h"
#include "texts/TextLang.h"
#include "ui/Notice.h"

namespace {

constexpr std::int32_t handsBeforeExitInterstitial = 4;  // counted hands that make leaving pay
constexpr float secondsBeforeCreditInterstitial = 18;    // since the last interstitial
constexpr float labelPeriod = 1.0f;                      // seconds between label rebuilds
constexpr float versionPeriod = 0.8f;                    // seconds between badge steps
constexpr float versionLean = 8;                         // degrees

// A credit exactly at the minimum is not low, in line with the label's "less than".
bool Low(const Slot& slot) {
  return slot.data.credit < static_cast<std::int32_t>(SlotConf::minCreditToFreeAdd);
}

// The text carries one wording per language, split by '|'. The choice is made when the label is
// set, so a later language change shows only at the next call.
void SetLabel(Text* label, const std::string& text, std::int32_t language) {
  if (label != nullptr) label->text = TextLang::TranslateText(text, language);
}

void Enable(Button* button, bool on) {
  if (button != nullptr) button->interactable = on;
}

}  // namespace

// Both references are kept, so the opener and the log must outlive the controller.
MainCtrl::MainCtrl(UrlOpener& urlOpener, LogSink& logSink, std::string moreGames,
                   std::string social)
    : urls(urlOpener),
      log(logSink),
      moreGamesUrl(std::move(moreGames)),
      socialUrl(std::move(social)) {}

// ---------------------------------------------------------------------------------------------
// Screens

void MainCtrl::Start() {
  // The application opens on the menu, with the banner and without a click.
  OnClickMainMenu(false);
}

void MainCtrl::Click() {
  if (audioCtrl != nullptr) audioCtrl->PlayButton();
}

// Compares each node with the target, so a null target turns off every screen that is set.
void MainCtrl::Show(Node* screen) {
  for (Node* s : {screenMenu, screenMainGame, screenHelp, screenMoreCredit, screenRecall})
    if (s != nullptr) s->SetActive(s == screen);
}

void MainCtrl::StopAuto() {
  if (gameCtrl != nullptr) gameCtrl->StopAutoGame();
}

void MainCtrl::OnClickMainMenu(bool sound) {
  if (sound) Click();
  if (admob != nullptr) admob->ShowBanner();
  Show(screenMenu);
  StopAuto();
}

void MainCtrl::OnClickMainMenuFromGame() {
  if (gameCtrl != nullptr && !gameCtrl->CanButtonExit()) return;
  // The count comes from admob and is not reset here: after 3 hands the player leaves freely,
  // after 4 the advertisement is asked for, before the menu is shown.
  if (admob != nullptr && admob->handsPlayedSinceInterstitial >= handsBeforeExitInterstitial)
    admob->ShowInterstitial();
  OnClickMainMenu(true);
}

void MainCtrl::OnClickMainMenuFromCredit() {
  if (admob != nullptr && admob->LastInterstitialTime() > secondsBeforeCreditInterstitial)
    admob->ShowInterstitial();
  OnClickMainMenu(true);
}

void MainCtrl::OnClickMoreCredit() {
  // Runs before the screen is shown, so it does not open on old labels; true also writes the buy
  // labels, which the timed rebuilds leave alone.
  UpdateCreditButtons(true);
  Click();
  if (admob != nullptr) admob->ShowBanner();
  Show(screenMoreCredit);
  StopAuto();
}

void MainCtrl::OnClickMainGame() {
  Click();
  if (admob != nullptr) admob->HideBanner();
  Show(screenMainGame);
  StopAuto();
  // Credits taken on the credit screen show on the table at once, unless a count-up is moving
  // the readout (it ends on the engine's credit anyway).
  if (gameCtrl != nullptr && gameCtrl->credit != nullptr && !gameCtrl->prizePaying &&
      !gameCtrl->jackpotPaying)
    gameCtrl->credit->text = std::to_string(gameCtrl->GetSlot().data.credit);
}

void MainCtrl::OnClickHelp(bool fromMainMenu) {
  // Opened from the menu, the table's state does not matter. A refused press makes no sound and
  // changes nothing.
  if (!fromMainMenu && gameCtrl != nullptr && !gameCtrl->CanButtonExit()) return;
  Click();
  if (admob != nullptr) admob->ShowBanner();
  helpFromMainMenu = fromMainMenu;
  if (helpPages != nullptr) helpPages->ShowPage(0);
  Show(screenHelp);
  StopAuto();
}

void MainCtrl::OnClickHelpNextPage() {
  Click();
  if (helpFromMainMenu)
    OnClickMainMenu(false);
  else
    OnClickMainGame();
}

void MainCtrl::OnClickRecall(bool fromMainMenu) {
  if (!fromMainMenu && gameCtrl != nullptr && !gameCtrl->CanButtonExit()) return;
  Click();
  // The holder reaches the screen's foot, as on the table: no banner over it.
  if (admob != nullptr) admob->HideBanner();
  recallFromMainMenu = fromMainMenu;
  if (recall != nullptr) recall->Open();
  Show(screenRecall);
  StopAuto();
}

void MainCtrl::OnClickRecallBack() {
  Click();
  if (recall != nullptr) recall->Stop();
  if (recallFromMainMenu)
    OnClickMainMenu(false);
  else
    OnClickMainGame();
}

void MainCtrl::OnClickBack() {
  // ActiveSelf reads the screen's own flag, the one Show sets, and Show leaves at most one set, so
  // the order of the tests does not matter.
  auto live = [](const Node* s) { return s != nullptr && s->ActiveSelf(); };
  if (live(screenMainGame))
    OnClickMainMenuFromGame();
  else if (live(screenHelp))
    OnClickHelpNextPage();
  else if (live(screenMoreCredit))
    OnClickMainMenuFromCredit();
  else if (live(screenRecall))
    OnClickRecallBack();
}

// ---------------------------------------------------------------------------------------------
// Credits

void MainCtrl::OnFreeCredits() {
  Click();
  if (gameCtrl == nullptr) return;
  Slot& slot = gameCtrl->GetSlot();
  // Credit and wait are read again here, because the button's state can be about a second old.
  if (!Low(slot)) return;
  if (slot.FreeCreditWait() <= 0) slot.AddFreeCredit();
}

void MainCtrl::OnVideoReward() {
  Click();
  if (gameCtrl == nullptr || admob == nullptr) return;
  Slot& slot = gameCtrl->GetSlot();
  // Set ahead of the video calls below, so admob has been given the slot when either runs.
  admob->SetSlot(&slot);
  if (!Low(slot)) return;
  if (admob->HasVideoReward())
    admob->ShowVideoReward();
  else
    admob->RequestReward();
}

void MainCtrl::OnBuyCredit(std::int32_t id) {
  Click();
  log.Line("Buy " + std::to_string(id));
  if (buyNotice != nullptr) buyNotice->Show();
}

void MainCtrl::OnClickMoreGames() {
  Click();
  urls.Open(moreGamesUrl);
}

void MainCtrl::OnClickFacebook() {
  Click();
  urls.Open(socialUrl);
}

// Minutes and seconds are the remainders below an hour and a minute. 45296 gives 45296 / 3600 =
// 12, 2096 / 60 = 34 and 45296 % 60 = 56, so 12h34m56s; 754 has no hour part and gives 12m34s.
std::string MainCtrl::WaitText(std::int64_t seconds) {
  char text[48];
  const auto minutes = static_cast<long long>((seconds % 3600) / 60);
  const auto secs = static_cast<long long>(seconds % 60);
  if (seconds >= 3600)
    std::snprintf(text, sizeof text, "%lldh%02lldm%02llds", static_cast<long long>(seconds / 3600),
                  minutes, secs);
  else
    std::snprintf(text, sizeof text, "%02lldm%02llds", minutes, secs);
  return text;
}

void MainCtrl::UpdateCreditButtons(bool firstTime) {
  if (gameCtrl == nullptr) return;
  Slot& slot = gameCtrl->GetSlot();
  // Restarts the label clock, so an opening or a timed rebuild is followed by a full period.
  lastUpdateTime = 0;
  if (txtCred != nullptr) txtCred->text = std::to_string(slot.data.credit);

  const std::string m = std::to_string(SlotConf::minCreditToFreeAdd);
  const std::string f = std::to_string(SlotConf::freeCreditToAdd);
  const std::string only = "ONLY WHEN LESS\nTHAN " + m + "|SOMENTE QUANDO\nMENOR QUE " + m +
                           "|SOLO CUANDO\nMENOS QUE " + m;
  const std::int32_t language = Language::GetLanguageId();
  const std::int64_t wait = slot.FreeCreditWait();
  const bool low = Low(slot);

  // The credit test comes first and overrides the wait: a player with enough credit sees the
  // condition even when the wait has run out.
  if (!low) {
    SetLabel(btFreeText, only, language);
    Enable(btFreeObj, false);
  } else if (wait <= 0) {
    SetLabel(btFreeText,
             "TAKE " + f + "\nFREE CREDITS" + "|PEGUE " + f + "\nCRÉDITOS GRÁTIS" + "|TOMAR " + f +
                 "\nCRÉDITOS GRATIS",
             language);
    Enable(btFreeObj, true);
  } else {
    const std::string t = WaitText(wait);
    SetLabel(btFreeText,
             "PLEASE, WAIT\n" + t + "|POR FAVOR, AGUARDE\n" + t + "|POR FAVOR, ESPERE\n" + t,
             language);
    Enable(btFreeObj, false);
  }

  // The video does not depend on the free-credit wait, only on low credit and a loaded video.
  if (!low) {
    SetLabel(btVideoText, only, language);
    Enable(btVideoObj, false);
  } else if (admob != nullptr && admob->HasVideoReward()) {
    SetLabel(btVideoText,
             "WATCH A VIDEO FOR\n" + f + " FREE CREDITS" + "|ASSISTA UM VÍDEO PARA\n" + f +
                 " CRÉDITOS GRÁTIS" + "|VER UN VIDEO PARA\n" + f + " CRÉDITOS GRATIS",
             language);
    Enable(btVideoObj, true);
  } else {
    SetLabel(btVideoText, "NO VIDEO\nAVAILABLE|NO HAY VÍDEO\nDISPONIBLE", language);
    Enable(btVideoObj, false);
  }

  if (!firstTime) return;
  // Stops at the shorter of the two lists, so a scene with fewer labels than amounts stays in
  // bounds.
  for (std::size_t i = 0; i < SlotConf::buyCred.size() && i < btBuyText.size(); ++i) {
    const std::string b = std::to_string(SlotConf::buyCred[i]);
    SetLabel(
        btBuyText[i],
        "BUY " + b + "\nCREDITS" + "|COMPRE " + b + "\nCRÉDITOS" + "|COMPRAR " + b + "\nCRÉDITOS",
        language);
  }
}

// ---------------------------------------------------------------------------------------------
// Quitting

void MainCtrl::OnQuit() {
  if (gameCtrl == nullptr || !gameCtrl->slot.initied) return;  // the engine never started
  Slot& slot = gameCtrl->slot;
  // Any door will do: the amounts are drawn at the pick. A pick made after the hand was paid is
  // credited and saved by the engine itself.
  for (std::int32_t card = 0; card < SlotConf::CardCount; ++card) {
    if (slot.bonusPrizeFlag[card] != 1) continue;
    // Set before the pick, so the hand already carries this ending while pickBonus runs.
    slot.hand.end = HandEnd::Quit;  // kept so: the player never picked this door
    slot.pickBonus(card, 0);
  }
  // Read after the loop, so it sees the state the picks left behind.
  if (slot.data.state == SlotState::EXTRA) slot.StopExtra(HandEnd::Quit);
}

// ---------------------------------------------------------------------------------------------
// The per-frame tick

void MainCtrl::Update(float dt) {
  // The credit screen's labels, once a second while it is open.
  if (screenMoreCredit != nullptr && screenMoreCredit->ActiveSelf()) {
    lastUpdateTime += dt;
    if (lastUpdateTime > labelPeriod) UpdateCreditButtons(false);
  }
  // The version badge leans two steps one way and three the other, whatever the screen.
  versionTimer += dt;
  // A full swing is 5 steps of 0.8 s: moves 0 and 1 give 1.6 s at -8 degrees, moves 2 to 4 give
  // 2.4 s at +8. The timer restarts from zero, so a frame's excess is dropped and the real swing
  // lasts slightly longer.
  if (versionTimer > versionPeriod) {
    versionTimer = 0;
    versionMove = (versionMove + 1) % 5;
    if (objVersion != nullptr) objVersion->rotation = versionMove < 2 ? -versionLean : versionLean;
  }
}
