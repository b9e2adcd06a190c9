#include "screens/RecallCtrl.h"

#include <ctime>
#include <span>
#include <string>

#include "engine/Slot.h"
#include "platform/core/Button.h"
#include "platform/core/Node.h"
#include "platform/core/Text.h"
#include "platform/services/NullLog.h"
#include "texts/Language.h"
#include "texts/TextLang.h"
#include "widgets/BingoBall.h"
#include "widgets/BingoCard.h"
#include "widgets/ResourcesCtrl.h"

namespace {

// How a hand ended, by HandEnd.
constexpr const char* endTexts[4] = {
    "ENDED: COLLECTED|FIM: COBRADA|FIN: COBRADA",
    "ENDED: CANCEL|FIM: CANCELADA|FIN: CANCELADA",
    "ENDED: LAST BALL|FIM: ÚLTIMA BOLA|FIN: ÚLTIMA BOLA",
    "ENDED: SETTLED AT QUIT|FIM: ENCERRADA AO SAIR|FIN: CERRADA AL SALIR",
};

std::string Utc(std::int64_t seconds) {
  const auto t = static_cast<std::time_t>(seconds);
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", &utc);
  return text;
}

NullLog quiet;  // the table's catalogue already said what is missing

}  // namespace

RecallCtrl::RecallCtrl(ResourceLoader& sprites)
    : resources(std::make_unique<ResourcesCtrl>(sprites, quiet)) {}

RecallCtrl::~RecallCtrl() = default;

void RecallCtrl::Open() {
  if (!ready) {
    resources->LoadAll();
    for (std::size_t c = 0; c < cards.size(); ++c) {
      if (cards[c] != nullptr) cards[c]->Init(*resources, static_cast<std::int32_t>(c));
    }
    ready = true;
  }
  hands = slot != nullptr ? slot->KeptHands() : std::vector<HandRecord>{};
  index = static_cast<std::int32_t>(hands.size()) - 1;
  ShowHand();
}

void RecallCtrl::OnClickPage(bool newer) {
  const std::int32_t to = index + (newer ? 1 : -1);
  if (to < 0 || to >= static_cast<std::int32_t>(hands.size())) return;
  index = to;
  ShowHand();
}

void RecallCtrl::ShowHand() {
  const std::int32_t language = Language::GetLanguageId();
  const bool any = index >= 0;
  if (hand != nullptr) hand->SetActive(any);
  if (empty != nullptr) empty->Owner()->SetActive(!any);
  if (previous != nullptr) previous->interactable = index > 0;
  if (next != nullptr)
    next->interactable = any && index + 1 < static_cast<std::int32_t>(hands.size());
  if (indicator != nullptr)
    indicator->text = any ? std::to_string(hands.size() - static_cast<std::size_t>(index)) + " / " +
                                std::to_string(hands.size())
                          : std::string();
  if (!any) return;
  const HandRecord& h = hands[static_cast<std::size_t>(index)];

  if (title != nullptr)
    title->text = TextLang::TranslateText("HAND|JOGADA|JUGADA", language) + " " +
                  std::to_string(h.number) + "   " + Utc(h.start);
  if (ended != nullptr)
    ended->text = TextLang::TranslateText(endTexts[static_cast<std::size_t>(h.end)], language);

  std::int64_t prize = 0, bonus = 0;
  for (std::size_t c = 0; c < cards.size(); ++c) {
    BingoCard* card = cards[c];
    const HandRecord::Card& kept = h.card[c];
    const bool open = static_cast<std::int32_t>(c) < h.cardOpen;
    if (card == nullptr) continue;
    card->ResetCard(std::span<const std::uint8_t, cellCount>(h.cards[c].numbers), h.bet, open);
    card->Owner()->SetActive(open);
    if (!open) continue;
    CellMask paying = 0;
    for (std::size_t p = 0; p < SlotConf::prizeMask.size(); ++p) {
      if ((kept.patterns & (1u << p)) != 0) paying |= SlotConf::prizeMask[p][0];
    }
    const auto paid = kept.prize + static_cast<std::uint32_t>(kept.bonus);
    card->SetMask(h.Marks(static_cast<std::int32_t>(c)), paying, kept.good, kept.patterns, 0, paid,
                  {});
    card->SetPrize(static_cast<std::int32_t>(paid));
    card->StopAnimation();
    prize += kept.prize;
    bonus += kept.bonus;
  }

  for (std::size_t k = 0; k < balls.size(); ++k) {
    BingoBall* ball = balls[k];
    const bool drawn = k < h.ballCount;
    ball->Owner()->SetActive(drawn);
    if (drawn) ball->Paint(*resources, h.balls[k]);
  }
  for (std::size_t k = 0; k < prices.size(); ++k) {
    const bool drawn = SlotConf::MainBalls + k < h.ballCount;
    prices[k]->text = drawn ? std::to_string(h.extraPrices[k]) : std::string();
  }

  const std::int64_t values[6] = {
      h.creditBefore, h.creditAfter, static_cast<std::int64_t>(h.bet) * h.cardOpen,
      prize,          bonus,         h.jackpot};
  for (std::size_t i = 0; i < readouts.size(); ++i) {
    if (readouts[i] != nullptr) readouts[i]->text = std::to_string(values[i]);
  }
}
