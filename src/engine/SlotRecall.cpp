// The kept hands: each hand's record goes into the store with the save that ends it.
#include <algorithm>
#include <string>

#include "engine/Slot.h"

// Completes a hand's record and later reads the kept ones back. EndHand copies the balls, the last
// evaluation, the bonuses and the credit into the record before SaveHand, so the save holds the
// finished hand; cards from OpenCards() upward store zero patterns, good cells and prize.
// KeptHands parses each stored text and leaves out, with a log line, those unreadable or numbered
// differently from their store record.
void Slot::EndHand(HandEnd how) {
  hand.end = how;
  hand.ballCount = std::min<std::uint32_t>(data.ballCount, SlotConf::BallsMax);
  std::copy_n(data.balls.begin(), hand.ballCount, hand.balls.begin());
  for (std::size_t c = 0; c < hand.card.size(); ++c) {
    HandRecord::Card& kept = hand.card[c];
    const bool open = static_cast<std::int32_t>(c) < OpenCards();
    kept.patterns = open ? result.cards[c].maskMaskId : 0;
    kept.good = open ? result.cards[c].maskGood : 0;
    kept.prize = open ? result.cards[c].prize : 0;
    kept.bonus = bonusPrizeCard[c];
    if (bonusPrizeFlag[c] == 1) kept.door = HandRecord::doorPending;
  }
  hand.creditAfter = data.credit;
  SaveHand();
}

std::vector<HandRecord> Slot::KeptHands() {
  std::vector<HandRecord> out;
  for (const PrefsRecord& r : prefs.Records(SlotConf::KeptHands)) {
    std::optional<HandRecord> kept = HandRecord::FromText(r.text);
    if (!kept || kept->number != r.number) {
      log.Line("recall: kept hand " + std::to_string(r.number) + " is damaged, left out");
      continue;
    }
    out.push_back(*kept);
  }
  return out;
}
