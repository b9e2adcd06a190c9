// Bonus picks: a counted border earns its card one pick of four doors.
#include <utility>

#include "engine/Slot.h"

std::int32_t Slot::pickBonus(std::int32_t card, std::int32_t pos) {
  if (!bonus) return Refused;
  if (pos < 0 || pos >= SlotConf::DoorCount) return NoSuchDoor;
  if (card < 0 || card >= SlotConf::CardCount) return NoSuchCard;
  if (bonusPrizeFlag[card] != 1) return NoPickOnCard;

  bonusPrizeFlag[card] = 2;
  for (int i = 0; i < SlotConf::DoorCount; ++i) {
    bonusPrizeChoose[i] = static_cast<std::int32_t>(SlotConf::bonusPrizeList[i] * data.bet);
  }
  // The prizes are placed behind the doors only now, after the door was chosen.
  for (int i = 0; i < SlotConf::DoorCount; ++i)
    std::swap(bonusPrizeChoose[i], bonusPrizeChoose[random.Below(SlotConf::DoorCount)]);
  bonusPrizeCard[card] += bonusPrizeChoose[pos];
  hand.card[static_cast<std::size_t>(card)].door = pos;

  bonus = false;
  for (int j = 0; j < OpenCards(); ++j) {
    if (bonusPrizeFlag[j] == 1) bonus = true;
  }

  // A pick after the hand was paid is paid here, so every bonus prize shown is in the credit.
  if (data.state == SlotState::BET) {
    AddCredit(bonusPrizeChoose[pos]);
    stats.creditOut += bonusPrizeChoose[pos];
    // The hand was kept when it ended: kept again with its pick, in the save of its credit.
    hand.card[static_cast<std::size_t>(card)].bonus = bonusPrizeCard[card];
    hand.creditAfter = data.credit;
    SaveHand();
  }
  return 0;
}
