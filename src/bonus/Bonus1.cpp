#include "bonus/Bonus1.h"

#include <string>
#include <utility>

#include "engine/Slot.h"
#include "platform/core/CloneMap.h"
#include "platform/core/Image.h"
#include "platform/core/Node.h"
#include "platform/core/SequenceScheduler.h"
#include "platform/core/Text.h"
#include "sound/AudioCtrl.h"
#include "texts/Language.h"
#include "texts/TextLang.h"
#include "widgets/ResourcesCtrl.h"

namespace {

constexpr Color gold{1, 0.95f, 0, 1};
constexpr Color paleGold{1, 0.7f, 0, 1};

// The main frames of animals 0, 1, 4 and 3: the four the doors carry.
constexpr std::array<std::int32_t, SlotConf::DoorCount> doorAnimals = {0, 2, 8, 6};

void SetScale(Text& text, float s) {
  text.Owner()->scale = {s, s, s};
}

}  // namespace

Bonus1::Bonus1(std::uint64_t animalSeed) : animalRandom(animalSeed) {}

void Bonus1::Remap(const CloneMap& map) {
  map.Remap(bonus);
  map.Remap(buttons);
  map.Remap(animals);
  map.Remap(prize);
  map.Remap(txtCard);
  for (Text*& t : prizeList) map.Remap(t);
  for (Image*& i : animalList) map.Remap(i);
}

void Bonus1::Start() {
  bonus->SetActive(false);
  GetElements();
}

void Bonus1::GetElements() {
  for (std::size_t k = 0; k < prizeList.size(); ++k) {
    prizeList[k] = prize->Child(k)->GetComponent<Text>();
    animalList[k] = animals->Child(k)->GetComponent<Image>();
  }
  initied = true;
}

// ---------------------------------------------------------------------------------------------
// Opening a bonus game

void Bonus1::Show(Slot& sl, ResourcesCtrl& res, AudioCtrl& aud, BonusHost& gc) {
  slot = &sl;
  resources = &res;
  audioCtrl = &aud;
  gameCtrl = &gc;

  bonusCard = -1;
  if (slot->bonus) {
    for (std::int32_t c = 0; c < static_cast<std::int32_t>(slot->bonusPrizeFlag.size()); ++c) {
      if (slot->bonusPrizeFlag[c] == 1) {
        bonusCard = c;
        break;
      }
    }
  }
  if (bonusCard < 0) {
    // Nothing to pick. The engine's flag can outlive its picks (the payout simulator never
    // makes them); left standing, every drop end would come back here and the table would wait
    // for a bonus game that never opens. No open card waits for a pick, so the flag is cleared
    // as a pick would clear it, and the drop goes on.
    slot->bonus = false;
    gameCtrl->OnBonusEnd();
    return;
  }

  bonus->SetActive(true);
  buttons->SetActive(true);
  prize->SetActive(false);
  // With several cards to play the player sees which one this pick is for.
  if (txtCard)
    txtCard->text = TextLang::TranslateText("CARD|CARTELA|CARTÓN", Language::GetLanguageId()) +
                    " " + std::to_string(bonusCard + 1);

  animalId = doorAnimals;
  for (auto& animal : animalId)
    std::swap(animal, animalId[animalRandom.Below(SlotConf::DoorCount)]);
  for (std::size_t k = 0; k < animalList.size(); ++k)
    animalList[k]->sprite = resources->bolin[animalId[k]];

  isInBonus = true;
  frameCount = 10;
  selectedPos = -1;
}

// ---------------------------------------------------------------------------------------------
// The animals and the heartbeat

void Bonus1::Update(float dt) {
  if (!isInBonus) return;
  uptTimer += dt;
  if (!(uptTimer > 0.7f)) return;
  uptTimer = 0;
  ++frameCount;
  // Each animal shows its other frame one tick in eight, the four on different ticks.
  for (std::size_t k = 0; k < animalList.size(); ++k) {
    const std::int32_t a = (13 * static_cast<std::int32_t>(k) + frameCount) % 8 == 0 ? 1 : 0;
    animalList[k]->sprite = resources->bolin[animalId[k] + a];
  }
  if (selectedPos < 0 && frameCount % 2 == 1) audioCtrl->PlayClip(audioCtrl->sndHeart2);
}

// ---------------------------------------------------------------------------------------------
// The pick and the reveal

void Bonus1::OnBonusClick(std::int32_t pos) {
  if (slot->pickBonus(bonusCard, pos) != 0) {
    bonus->SetActive(false);
    // Refused while the doors wait (no such door, or the pick has gone from under the panel):
    // the table would wait for this game for ever, so it ends here as a reveal ends, with a
    // game for the card still waiting or the drop's end. During a reveal it only hides the
    // panel; the reveal goes on to its end.
    if (isInBonus && selectedPos < 0) {
      isInBonus = false;
      if (slot->bonus)
        Show(*slot, *resources, *audioCtrl, *gameCtrl);
      else
        gameCtrl->OnBonusEnd();
    }
    return;
  }
  audioCtrl->PlayButton(audioCtrl->sndMenuButton);
  selectedPos = pos;
  for (std::size_t k = 0; k < prizeList.size(); ++k) {
    Text& t = *prizeList[k];
    t.text = std::to_string(slot->bonusPrizeChoose[k]);
    SetScale(t, 0.6f);
    t.color = gold;
    t.color.a = static_cast<std::int32_t>(k) == pos ? 1.0f : 0.3f;
  }
  prize->SetActive(true);
  buttons->SetActive(false);
  gameCtrl->Sequences().Start(BonusPrizing());
}

// From the pick to the end: 0.2 + 14 x 0.02 + 1.0 + 20 x 0.1 + 1.5 = 4.98 seconds.
Sequence Bonus1::BonusPrizing() {
  Text& picked = *prizeList[selectedPos];
  co_await Wait(0.2);
  audioCtrl->PlayButton(audioCtrl->sndBonusDoor);

  for (int t = 0; t <= 13; ++t) {
    SetScale(picked, 0.6f + 0.05f * static_cast<float>(t));
    co_await Wait(0.02);
  }

  const std::int32_t amount = slot->bonusPrizeChoose[selectedPos];
  const bool top = slot->data.bet > 0 && static_cast<std::uint32_t>(amount / slot->data.bet) ==
                                             SlotConf::bonusPrizeList[0];
  audioCtrl->PlayButton(top ? audioCtrl->sndBonusBig : audioCtrl->sndBonusMed);
  for (int i = 0; i < 10; ++i) co_await Wait(0.1);

  for (int t = 0; t < 20; ++t) {
    picked.color = t % 2 == 0 ? gold : paleGold;
    co_await Wait(0.1);
  }
  picked.color = gold;
  for (int i = 0; i < 15; ++i) co_await Wait(0.1);

  isInBonus = false;
  bonus->SetActive(false);
  if (slot->bonus) {
    // The next card's game opens at once, without the table's wait.
    audioCtrl->PlayClip(audioCtrl->sndBonusAgain);
    Show(*slot, *resources, *audioCtrl, *gameCtrl);
  } else {
    gameCtrl->OnBonusEnd();
  }
}
