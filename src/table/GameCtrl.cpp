// The table controller: construction, start-up, the readouts, the cards, the heart, the speed
// level and the per-frame tick.
#include "table/GameCtrl.h"

#include <cmath>
#include <cstdio>

#include "bonus/Bonus1.h"
#include "platform/core/Button.h"
#include "platform/core/Node.h"
#include "platform/core/Text.h"
#include "sound/AudioCtrl.h"
#include "texts/Language.h"
#include "texts/TextLang.h"
#include "ui/ScreenLook.h"
#include "widgets/BigDisplayCtrl.h"
#include "widgets/BingoBall.h"
#include "widgets/BingoCard.h"
#include "widgets/BingoTrack.h"
#include "widgets/MiniCtrl.h"
#include "widgets/ResourcesCtrl.h"

namespace {

// clang-format off
// Level: the wait between two balls of a hand (seconds), the rolling speed (track units / s).
constexpr std::array<std::array<float, 2>, 21> speedLevels = {{
    {1.3f, 440},   {1.0f, 550},   {0.8f, 650},    {0.65f, 750},  {0.55f, 850},  {0.47f, 940},
    {0.4f, 1020},  {0.35f, 1150}, {0.3f, 1300},   {0.25f, 1500}, {0.2f, 1700},  {0.17f, 1900},
    {0.15f, 2100}, {0.13f, 2400}, {0.115f, 2700}, {0.1f, 3100},  {0.09f, 3500}, {0.075f, 4000},
    {0.067f, 4600}, {0.052f, 5200}, {0.04f, 6000},
}};
// clang-format on
static_assert(speedLevels[10][0] == 0.2f && speedLevels[10][1] == 1700);

// The tracks stand side by side in the ball holder, each one straight down.
constexpr std::array<float, 4> trackX = {-149, -71, 7, 85};
constexpr float trackTop = 350;
constexpr float trackBottom = -679;

constexpr int speedLevelMax = 20;
constexpr float speedIndicatorTravel = 151;  // layout units from level 0 to level 20

}  // namespace

GameCtrl::GameCtrl(const Backend& platformServices, SequenceScheduler& appSequences,
                   RandomSource& random, PrefsStore& prefs)
    : slot(random, *platformServices.clock, prefs, *platformServices.log),
      resources(
          std::make_unique<ResourcesCtrl>(*platformServices.resources, *platformServices.log)),
      speedList(speedLevels),
      sequences(appSequences) {}

GameCtrl::~GameCtrl() = default;

// ---------------------------------------------------------------------------------------------
// Start-up: each step relies on the ones before it (the widgets need the catalogue, the
// readouts the engine's loaded state).

void GameCtrl::Start() {
  resources->LoadAll();
  GetBalls();
  GetDisplay();
  GetButtons();
  GetCards();
  slot.tryInit();
  CreateTrack();
  miniCtrl->Init(slot);
  miniCtrl->UpdateBet();
  bigDisplay->Init(*resources);
  UpdateDisplay();
  UpdateJackOpen();
  UpdateButtons();
  ResetCards();
  SetSpeed(10);
  bigDisplay->SetBolin();
  freeExtra->SetActive(false);
  extraBlue->SetActive(false);
  objHeart->SetActive(false);
  ChangeAuto(false);
}

void GameCtrl::GetBalls() {
  Node* first = ballHolder->Child(0);
  if (first == nullptr) return;
  ball[0] = first->GetComponent<BingoBall>();
  for (std::size_t i = 1; i < ball.size(); ++i) {
    Node* copy = first->Clone(ballHolder);
    copy->position = ballRestPos;
    ball[i] = copy->GetComponent<BingoBall>();
  }
}

void GameCtrl::CreateTrack() {
  for (std::size_t j = 0; j < bingoTrack.size(); ++j) {
    bingoTrack[j] = std::make_unique<BingoTrack>();
    bingoTrack[j]->init(1);
    bingoTrack[j]->addSegment({trackX[j], trackTop}, {trackX[j], trackBottom}, 0);
  }
}

void GameCtrl::GetCards() {
  for (std::size_t i = 0; i < bingoCards.size(); ++i) {
    Node* child = cardHolder->Child(i);
    BingoCard* card = child != nullptr ? child->GetComponent<BingoCard>() : nullptr;
    if (card == nullptr) continue;
    bingoCards[i] = card;
    card->Init(*resources);
  }
}

void GameCtrl::GetDisplay() {
  // The jackpot is child 3 and the ball count child 4.
  credit = displayHolder->Child(0)->GetComponent<Text>();
  bet = displayHolder->Child(1)->GetComponent<Text>();
  prize = displayHolder->Child(2)->GetComponent<Text>();
  jackpot = displayHolder->Child(3)->GetComponent<Text>();
  ballCount = displayHolder->Child(4)->GetComponent<Text>();
  goodTotal = displayHolder->Child(5)->GetComponent<Text>();
  goodTotal->text.clear();
  ballCount->text = "0";
}

void GameCtrl::GetButtons() {
  for (std::size_t i = 0; i < buttonList.size(); ++i) {
    Node* child = buttonsHolder->Child(i);
    if (child == nullptr) continue;
    buttonList[i] = child->GetComponent<Button>();
    if (i < buttonText.size() && child->Child(0) != nullptr)
      buttonText[i] = child->Child(0)->GetComponent<Text>();
  }
}

// ---------------------------------------------------------------------------------------------
// Readouts

void GameCtrl::UpdateDisplay() {
  UpdateDisplay(slot.data.credit, 0);
}

void GameCtrl::UpdateDisplay(std::int32_t credVal, std::uint32_t prizeVal) {
  credit->text = std::to_string(credVal);
  bet->text = std::to_string(static_cast<std::int32_t>(slot.data.cardOpen) * slot.data.bet);
  prize->text = std::to_string(prizeVal);
  jackpotText(static_cast<std::int32_t>(slot.data.jackpot1) / 100);
}

void GameCtrl::UpdateJackOpen() {
  jackpot->color = {1, 1, 1, 1};
}

void GameCtrl::jackpotText(std::int32_t value) {
  // value is in hundredths; one group separator at most, the readout is laid out below a million.
  const char* mark = LanguageId() == 0 ? "." : ",";
  char buf[32];
  if (value >= 100000)
    std::snprintf(buf, sizeof buf, "%d,%03d%s%02d", value / 100000, (value / 100) % 1000, mark,
                  value % 100);
  else
    std::snprintf(buf, sizeof buf, "%d%s%02d", value / 100, mark, value % 100);
  jackpot->text = buf;
}

std::int32_t GameCtrl::LanguageId() const {
  return Language::GetLanguageId();
}

// ---------------------------------------------------------------------------------------------
// Cards, heart, speed

void GameCtrl::ResetCards() {
  for (std::size_t i = 0; i < bingoCards.size(); ++i)
    bingoCards[i]->ResetCard(slot.data.card[i].numbers, slot.data.bet, i < slot.data.cardOpen);
}

void GameCtrl::StopCardAnimation() {
  for (BingoCard* card : bingoCards) card->StopAnimation();
}

void GameCtrl::CheckHeart() {
  switch (slot.data.state) {
    case SlotState::EXTRA: {
      if (objHeart->ActiveSelf()) return;
      // Only the four jackpot cards carry the heart, and only for a bingo or a border.
      for (std::size_t c = 0; c < SlotConf::CardMax; ++c)
        if ((slot.result.cards[c].maskGoodId & 0b11u) != 0) {
          objHeart->SetActive(true);
          return;
        }
      return;
    }
    case SlotState::BET:
      if (objHeart->ActiveSelf()) {
        // Only the heartbeat goes: a fanfare of the ball that ended the hand plays on.
        audioCtrl->StopClip(audioCtrl->sndHeart);
        objHeart->SetActive(false);
      }
      return;
  }
}

void GameCtrl::SetSpeed(std::int32_t sp) {
  if (sp > speedLevelMax) sp = 0;
  speedValue = sp;
  speed->position = {
      0, static_cast<float>(sp) / speedLevelMax * speedIndicatorTravel - speedIndicatorTravel, 0};
}

// ---------------------------------------------------------------------------------------------
// Queries of the menu

Slot& GameCtrl::GetSlot() {
  if (!slot.initied) slot.Init();
  return slot;
}

bool GameCtrl::CanButtonExit() const {
  return !ballDropping && !prizePaying;
}

// ---------------------------------------------------------------------------------------------
// The per-frame tick

void GameCtrl::ShowAutoState(float dt) {
  if (txtAutoState == nullptr) return;
  // Auto play never scratches nor picks a door: it waits for the player, who is told so.
  const bool waits =
      autoGame &&
      (scretchBall >= 0 || (bonus1 != nullptr && bonus1->isInBonus && bonus1->buttons->IsLive()));
  autoWaitTime = waits ? autoWaitTime + dt : 0;
  const char* state = !autoGame ? "OFF|DESLIGADO|APAGADO"
                      : waits   ? "YOUR TURN|SUA VEZ|SU TURNO"
                                : "ON|LIGADO|ENCENDIDO";
  txtAutoState->text = TextLang::TranslateText(state, LanguageId());
  if (!autoGame) {
    txtAutoState->color = ScreenLook::brass;
  } else if (!waits) {
    txtAutoState->color = ScreenLook::brassLight;
  } else {
    // The orange of the extra balls' count, blinking.
    const bool lit = std::fmod(autoWaitTime, 0.8f) < 0.5f;
    txtAutoState->color = {1, 0.7f, 0, lit ? 1.0f : 0.3f};
  }
}

void GameCtrl::Update(float dt) {
  // The heart beats once every ten frames of 0.3 s and tilts for one of them.
  if (objHeart->ActiveSelf()) {
    heartTime += dt;
    if (heartTime > 0.3f) {
      heartFrame = (heartFrame + 1) % 10;
      objHeart->rotation = heartFrame == 1 ? -12.0f : 0.0f;
      heartTime = 0;
      if (heartFrame == 1 && !bonus1->isInBonus) audioCtrl->PlayClip(audioCtrl->sndHeart);
    }
  } else {
    heartFrame = 0;
  }
  // The double-press timer of the pause button.
  pauseDropLastTime += dt;
  // Auto play.
  if (autoGame) TryAutoGame(dt);
  ShowAutoState(dt);
  // The version badge rocks.
  versionTimer += dt;
  if (versionTimer > 0.8f) {
    versionMove = (versionMove + 1) % 5;
    versionTimer = 0;
    objVersion->rotation = versionMove <= 1 ? -8.0f : 8.0f;
  }
}
