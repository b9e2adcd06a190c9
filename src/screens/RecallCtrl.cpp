/*
 * Pages through its own list of the table's kept hands and draws the chosen one, or drops its
 * balls again in a coroutine. Open fetches the list, and ShowHand draws hands[index] through
 * ShowCards and ShowBall; Replay uses the same two, with a ball count that grows by one each step.
 * The number in run ties them together: Stop raises it, and a Replay that wakes with an older
 * number ends without touching the screen. Prepare has to come before any drawing, because cards
 * and balls take their pictures from resources.
 */
#include "screens/RecallCtrl.h"

#include <ctime>
#include <span>
#include <string>

#include "engine/Slot.h"
#include "platform/core/Button.h"
#include "platform/core/Node.h"
#include "platform/core/SequenceScheduler.h"
#include "platform/core/Text.h"
#include "platform/services/NullLog.h"
#include "sound/AudioCtrl.h"
#include "table/GameCtrl.h"
#include "texts/Language.h"
#include "texts/TextLang.h"
#include "widgets/BingoBall.h"
#include "widgets/BingoBallBuilder.h"
#include "widgets/BingoCard.h"
#include "widgets/BingoTrack.h"
#include "widgets/ResourcesCtrl.h"

namespace {

// How a hand ended, by HandEnd.
constexpr const char* endTexts[4] = {
    "ENDED: COLLECTED|FIM: COBRADA|FIN: COBRADA",
    "ENDED: CANCEL|FIM: CANCELADA|FIN: CANCELADA",
    "ENDED: LAST BALL|FIM: ÚLTIMA BOLA|FIN: ÚLTIMA BOLA",
    "ENDED: SETTLED AT QUIT|FIM: ENCERRADA AO SAIR|FIN: CERRADA AL SALIR",
};

// Seconds are cut off, not rounded: a time 119 seconds into a day reads 00:01. The text takes 20
// characters and its terminator, well within the buffer.
std::string Utc(std::int64_t seconds) {
  const auto t = static_cast<std::time_t>(seconds);
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", &utc);
  return text;
}

// Cells of card c marked by the first count balls of h.
CellMask MarksAfter(const HandRecord& h, std::int32_t c, std::uint32_t count) {
  // Marks is asked of a shortened copy, so the kept record stays whole; a count beyond the hand's
  // last ball gives the marks of the full hand.
  HandRecord first = h;
  first.ballCount = std::min(count, h.ballCount);
  return first.Marks(c);
}

// The kept patterns of a card that the marks complete, and their cells.
std::uint32_t Completed(std::uint32_t patterns, CellMask marks, CellMask& cells) {
  // Bit p stands for row p of SlotConf::prizeMask, both in patterns and in the result. The cells
  // are a union: two completed patterns that share a cell set it once.
  std::uint32_t done = 0;
  cells = 0;
  for (std::size_t p = 0; p < SlotConf::prizeMask.size(); ++p) {
    const CellMask pattern = SlotConf::prizeMask[p][0];
    if ((patterns & (1u << p)) != 0 && (marks & pattern) == pattern) {
      done |= 1u << p;
      cells |= pattern;
    }
  }
  return done;
}

NullLog quiet;  // the table's catalogue has told what is missing already

}  // namespace

RecallCtrl::RecallCtrl(ResourceLoader& sprites)
    : resources(std::make_unique<ResourcesCtrl>(sprites, quiet)) {
  // The position in tracks is the number BallHolderLayout::TrackOf returns, so Replay can index
  // with it directly. Balls get plain pointers to these tracks, which stay owned here.
  for (std::size_t t = 0; t < tracks.size(); ++t) {
    tracks[t] = std::make_unique<BingoTrack>();
    BuildTableTrack(*tracks[t], static_cast<std::int32_t>(t));
  }
}

// Defined here because the header only forward-declares ResourcesCtrl and BingoTrack, and
// unique_ptr needs the complete types to delete them.
RecallCtrl::~RecallCtrl() = default;

// Waits for the first Open, since the scene fills cards only after the constructor has run. A card
// put in after that would not be initialised.
void RecallCtrl::Prepare() {
  if (ready) return;
  resources->LoadAll();
  for (BingoCard* card : cards) {
    if (card != nullptr) card->Init(*resources);
  }
  ready = true;
}

void RecallCtrl::Open() {
  Prepare();
  // Comes before the list is replaced: ending a replay redraws the shown hand, and for that index
  // must still match hands.
  Stop();
  hands = table != nullptr ? table->slot.KeptHands() : std::vector<HandRecord>{};
  // With 50 hands this is 49, the newest; with none it is -1, which ShowHand draws as the empty
  // screen.
  index = static_cast<std::int32_t>(hands.size()) - 1;
  ShowHand();
}

void RecallCtrl::OnClickPage(bool newer) {
  const std::int32_t to = index + (newer ? 1 : -1);
  // A click past either end does nothing, and leaves a replay under way running.
  if (to < 0 || to >= static_cast<std::int32_t>(hands.size())) return;
  Stop();
  index = to;
  ShowHand();
}

void RecallCtrl::Stop() {
  // Raised even when nothing is replaying, so a number once handed to a Replay is stale after each
  // Stop.
  ++run;
  if (!replaying) return;
  replaying = false;
  // The interrupted hand jumps to its finished picture, with all its balls and the full prize.
  ShowHand();
}

void RecallCtrl::OnClickPlayAgain() {
  if (index < 0 || table == nullptr) return;
  if (table->audioCtrl != nullptr) table->audioCtrl->PlayButton();
  // Has to precede the two lines below: it clears replaying, and it raises run, whose new value
  // the coroutine must carry to get past its first wait.
  Stop();
  replaying = true;
  table->Sequences().Start(Replay(run));
}

// ---------------------------------------------------------------------------------------------
// Drawing a hand

void RecallCtrl::ShowHand() {
  const std::int32_t language = Language::GetLanguageId();
  const auto count = static_cast<std::int32_t>(hands.size());
  const bool any = index >= 0 && index < count;
  if (hand != nullptr) hand->SetActive(any);
  if (empty != nullptr) empty->SetActive(!any);
  // The list runs from the oldest hand to the newest. At index 0 of 3, previous goes dead, next
  // works and the indicator reads 3 / 3.
  if (previous != nullptr) previous->interactable = any && index > 0;
  if (next != nullptr) next->interactable = any && index + 1 < count;
  // Counted from the last hand, which comes first.
  if (indicator != nullptr)
    indicator->text = any ? std::to_string(count - index) + " / " + std::to_string(count) : "";
  if (!any) return;
  const HandRecord& h = hands[static_cast<std::size_t>(index)];

  if (title != nullptr)
    title->text = TextLang::TranslateText("HAND|JOGADA|JUGADA", language) + " " +
                  std::to_string(h.number) + "   " + Utc(h.start);
  if (ended != nullptr)
    ended->text = TextLang::TranslateText(endTexts[static_cast<std::size_t>(h.end)], language);

  ShowCards(h, h.ballCount, true);
  // Goes through all the places and not just the drawn balls, so that those left from a longer
  // hand are hidden.
  for (std::uint32_t k = 0; k < SlotConf::BallsMax; ++k) ShowBall(h, k);
  if (extraPanel != nullptr) extraPanel->SetActive(h.ballCount > SlotConf::MainBalls);

  std::int64_t prize = 0, bonus = 0;
  for (const HandRecord::Card& c : h.card) {
    prize += c.prize;
    bonus += c.bonus;
  }
  // In the order of the captions in RecallScene. The total bet is per open card: a bet of 2 on 4
  // cards shows 8.
  const std::int64_t values[6] = {
      h.creditBefore, h.creditAfter, static_cast<std::int64_t>(h.bet) * h.cardOpen,
      prize,          bonus,         h.jackpot};
  for (std::size_t i = 0; i < readouts.size(); ++i) {
    if (readouts[i] != nullptr) readouts[i]->text = std::to_string(values[i]);
  }
}

void RecallCtrl::ShowCards(const HandRecord& h, std::uint32_t count, bool final) {
  for (std::size_t c = 0; c < cards.size(); ++c) {
    BingoCard* card = cards[c];
    if (card == nullptr) continue;
    // The record has two arrays by card: card holds the results, cards the numbers printed on it.
    const HandRecord::Card& kept = h.card[c];
    const bool open = static_cast<std::int32_t>(c) < h.cardOpen;
    card->ResetCard(std::span<const std::uint8_t, cellCount>(h.cards[c].numbers), h.bet, open);
    card->Owner()->SetActive(open);
    if (!open) continue;
    const CellMask marks = MarksAfter(h, static_cast<std::int32_t>(c), count);
    CellMask paying = 0;
    const std::uint32_t done = Completed(kept.patterns, marks, paying);
    // A pattern pays once it is complete; the bonus comes with the hand's end.
    std::uint32_t paid = 0;
    // With a bet of 2, completed patterns worth 10 and 3 in the prize table give 26.
    for (std::size_t p = 0; p < SlotConf::prizeMask.size(); ++p) {
      if ((done & (1u << p)) != 0)
        paid += SlotConf::prizeTable[SlotConf::prizeMask[p][1]] * static_cast<std::uint32_t>(h.bet);
    }
    // The finished hand shows the recorded amounts instead of the sum worked out above.
    if (final) paid = kept.prize + static_cast<std::uint32_t>(kept.bonus);
    card->SetMask(marks, paying, final ? kept.good : 0, done, 0, paid, {});
    card->SetPrize(static_cast<std::int32_t>(paid));
    card->StopAnimation();
  }
}

// Ball k where the table's holder keeps it at the end of the hand, and in the extra corner; none
// past the hand's last ball.
void RecallCtrl::ShowBall(const HandRecord& h, std::uint32_t k) {
  const bool drawn = k < h.ballCount;
  // The scene makes one holder ball fewer than BallsMax, so the last ball appears in the extra
  // corner only.
  if (k < balls.size()) {
    BingoBall* ball = balls[k];
    ball->Owner()->SetActive(drawn);
    // A stopped replay may have left the ball on its way down, so it is taken off its track before
    // being placed by hand.
    ball->bingoTrack = nullptr;
    ball->moving = false;
    if (drawn) {
      const auto at = static_cast<std::int32_t>(k);
      ball->Paint(*resources, h.balls[k]);
      ball->Owner()->rotation = 0;
      ball->Owner()->position = {
          BallHolderLayout::trackX[static_cast<std::size_t>(BallHolderLayout::TrackOf(at))],
          BallHolderLayout::trackStartY - BallHolderLayout::StopDistance(at), 0};
    }
  }
  // The first test guards the subtraction, which is unsigned and would wrap for a main ball.
  if (k >= SlotConf::MainBalls && k - SlotConf::MainBalls < extraBalls.size()) {
    const std::size_t e = k - SlotConf::MainBalls;
    extraBalls[e]->Owner()->SetActive(drawn);
    if (drawn) extraBalls[e]->Paint(*resources, h.balls[k]);
    prices[e]->text = drawn ? std::to_string(h.extraPrices[e]) : std::string();
  }
}

// ---------------------------------------------------------------------------------------------
// PLAY AGAIN

Sequence RecallCtrl::Replay(std::uint32_t started) {
  // A copy, not a reference: while this coroutine waits, Open may replace hands and paging may
  // move index.
  const HandRecord h = hands[static_cast<std::size_t>(index)];
  // A record without balls makes ShowBall hide every place, which clears the holder and the corner
  // before the first drop.
  HandRecord none = h;
  none.ballCount = 0;
  for (std::uint32_t k = 0; k < SlotConf::BallsMax; ++k) ShowBall(none, k);
  ShowCards(h, 0, false);
  if (extraPanel != nullptr) extraPanel->SetActive(false);
  AudioCtrl* audio = table->audioCtrl;
  std::array<std::uint32_t, SlotConf::CardCount> sounded{};
  for (std::uint32_t k = 0; k < h.ballCount; ++k) {
    // The table's speed level, as its drop reads it for every ball.
    const auto& [waitTime, speed] = table->speedList[static_cast<std::size_t>(table->speedValue)];
    if (audio != nullptr)
      audio->PlayClip(k < SlotConf::MainBalls ? audio->sndBall : audio->sndBallExtra);
    if (k < balls.size()) {
      BingoBall* ball = balls[k];
      const auto at = static_cast<std::int32_t>(k);
      ball->Owner()->SetActive(true);
      ball->Paint(*resources, h.balls[k]);
      ball->Owner()->position = BallHolderLayout::restPos;
      ball->Init(tracks[static_cast<std::size_t>(BallHolderLayout::TrackOf(at))].get(),
                 BallHolderLayout::StopDistance(at), speed, 0, 0);
    }
    if (k >= SlotConf::MainBalls) {
      if (extraPanel != nullptr) extraPanel->SetActive(true);
      const std::size_t e = k - SlotConf::MainBalls;
      if (e < extraBalls.size()) {
        extraBalls[e]->Owner()->SetActive(true);
        extraBalls[e]->Paint(*resources, h.balls[k]);
        prices[e]->text = std::to_string(h.extraPrices[e]);
      }
    }
    ShowCards(h, k + 1, false);
    // A fanfare for each pattern the ball completes, the highest pattern index first.
    std::uint32_t fresh = 0;
    for (std::size_t c = 0; c < h.card.size(); ++c) {
      CellMask cells = 0;
      const std::uint32_t done =
          Completed(h.card[c].patterns, MarksAfter(h, static_cast<std::int32_t>(c), k + 1), cells);
      // Patterns that have already sounded are masked out: with 0011 before and 0111 now, only
      // 0100 is fresh. The cards share one set, so a ball gives at most one fanfare.
      fresh |= done & ~sounded[c];
      sounded[c] = done;
    }
    // The test-then-decrement form reaches index 0 without wrapping. A pattern with no clip is
    // passed over for the next lower one.
    for (std::size_t p = SlotConf::prizeMask.size(); p-- > 0;) {
      if ((fresh & (1u << p)) != 0 && audio != nullptr && p < audio->sndPrizeMask.size()) {
        audio->PlayClip(audio->sndPrizeMask[p]);
        break;
      }
    }
    // The run is compared straight after waking, before anything is drawn: by then the balls and
    // replaying may belong to a newer replay.
    co_await Wait(waitTime);
    if (started != run) co_return;  // another hand, another replay, or the screen left
  }
  replaying = false;
  ShowHand();
}
