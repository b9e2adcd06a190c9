// Hand flow: buying a hand, the extra-ball offer, payment.
//
//   state  operation   outcome                                          next
//   BET    Play        refused (credit below the hand price)            BET
//   BET    Play        hand prepared, an extra ball is offered          EXTRA
//   BET    Play        hand prepared, no extra ball, paid at once       BET
//   EXTRA  BuyExtra    refused (credit + pending prize below the price) EXTRA
//   EXTRA  BuyExtra    ball drawn and charged, hand goes on             EXTRA
//   EXTRA  BuyExtra    ball drawn and charged, hand ends and is paid    BET
//   EXTRA  StopExtra   hand paid                                        BET
//   any other pairing  refused                                          unchanged
// Play and BuyExtra also refuse a bet or open cards out of range (a debug build stops instead).
#include <utility>

#include "engine/Slot.h"

namespace {
constexpr std::uint32_t mainBalls = SlotConf::MainBalls;
constexpr std::uint32_t lastBall = SlotConf::BallsMax;
constexpr std::int32_t lastColumn = SlotConf::ExtraBallsMax - 1;  // of the extra-price table
// The extra-ball adjustment swaps the ball just drawn with one this many places later.
constexpr std::int32_t takeBackOffset = 5;       // a winning ball is taken back
constexpr std::int32_t secondChanceOffset = 11;  // a losing ball gets another chance
static_assert(SlotConf::BallsMax - 1 + secondChanceOffset < SlotConf::BallSetSize,
              "the farthest swap stays inside the ball order");
}  // namespace

std::int32_t Slot::GetPrice() const {
  return data.cardOpen * data.bet;
}

std::int32_t Slot::Play() {
  switch (data.state) {
    case SlotState::EXTRA:
      return Refused;
    case SlotState::BET:
      break;
  }
  if (!SettingsInRange()) return Refused;
  const std::int32_t price = GetPrice();
  if (data.credit < price) return Refused;

  hand = HandRecord{};
  hand.number = ++lastHandNumber;
  hand.start = clock.Now();
  hand.bet = data.bet;
  hand.cardOpen = data.cardOpen;
  hand.cards = data.card;
  hand.creditBefore = data.credit;

  data.credit -= price;
  stats.creditIn += price;
  bonusPrizeCard.fill(0);
  bonusPrizeFlag.fill(0);
  NextHand();
  DebugChanged(0);
  data.ballCount = mainBalls;
  extraPrice = GetExtraPrice(static_cast<std::int32_t>(mainBalls));
  data.jackpot1 += static_cast<std::uint32_t>(price);
  data.hands += 1;
  for (std::size_t d = 0; d < stats.prizeCount.size(); ++d)
    stats.prizeCount[d] += result.prizeCount[d];

  if (result.jackpot1 != 0) {
    // The counter already holds this hand's price. The full card's own prize comes with the hand.
    const std::uint32_t amount = data.jackpot1 / 2500;
    result.jackpot1 = amount;
    data.jackpot1 = SlotConf::JackpotMin;
    AddCredit(amount);
    stats.creditOut += amount;
    stats.creditOutJackpot += amount;
    stats.jackpot1Count += 1;
    hand.jackpot = amount;
  }

  if (extraPrice < 0) {
    PayPrizes();
    extraPrice = 0;
    data.state = SlotState::BET;
  } else {
    data.state = SlotState::EXTRA;
  }

  if (nextHandPrizeTotal == 0 && !bonus) stats.noPrizeHand += 1;
  if (data.state == SlotState::BET) {
    EndHand(HandEnd::Collected);
  } else {
    Save();
  }
  return 0;
}

std::int32_t Slot::GetExtraPrice(std::int32_t ballPos) const {
  std::int32_t col = ballPos - static_cast<std::int32_t>(mainBalls);
  if (col < 0) col = 0;
  if (col > lastColumn) col = lastColumn;
  std::int32_t sum = 0;
  for (int d = 0; d <= 2; ++d) {
    sum += static_cast<std::int32_t>(result.goodCount[d]) *
           static_cast<std::int32_t>(SlotConf::extraPrice[d][col]);
  }
  if (sum == 0) return -1;
  return sum * data.bet;
}

std::int32_t Slot::BuyExtra() {
  switch (data.state) {
    case SlotState::BET:
      return Refused;
    case SlotState::EXTRA:
      break;
  }
  if (!SettingsInRange()) return Refused;
  if (data.ballCount >= lastBall) {
    // Only reachable if the state was not left when ball 45 came out; no payment here.
    data.state = SlotState::BET;
    return Refused;
  }
  if (static_cast<std::int64_t>(data.credit) + GetPrize(result) < extraPrice) return Refused;

  data.ballCount += 1;
  const std::uint32_t previousIds = result.maskMaskId;
  Evaluate(static_cast<std::int32_t>(data.ballCount), false, result);
  const bool hasPrize = result.maskMaskId != previousIds;
  if (MoveExtra(hasPrize)) Evaluate(static_cast<std::int32_t>(data.ballCount), false, result);

  stats.extraBought += 1;
  hand.extraPrices[data.ballCount - mainBalls - 1] = extraPrice;
  data.credit -= extraPrice;
  stats.creditIn += extraPrice;

  if (data.ballCount >= lastBall) data.state = SlotState::BET;
  if (data.ballCount >= lastBall - 1 && result.goodCount[0] == 0) data.state = SlotState::BET;
  const bool lastOne = data.state == SlotState::BET;
  for (std::size_t d = 0; d < stats.prizeCount.size(); ++d)
    stats.prizeCount[d] += result.prizeCount[d];

  extraPrice = GetExtraPrice(static_cast<std::int32_t>(data.ballCount));
  if (extraPrice < 0) {
    extraPrice = 0;
    data.state = SlotState::BET;
  } else if (extraPrice == 0) {
    data.state = SlotState::BET;
  }
  if (data.state == SlotState::BET) PayPrizes();

  for (int j = 0; j < OpenCards(); ++j) {
    if ((result.cards[j].maskMaskId & 0b10u) != 0 && bonusPrizeFlag[j] <= 1) {
      bonusPrizeFlag[j] = 1;
      bonus = true;
    }
  }
  if (data.state == SlotState::BET) {
    EndHand(lastOne ? HandEnd::LastBall : HandEnd::Collected);
  } else {
    Save();
  }
  return 0;
}

bool Slot::MoveExtra(bool hasPrize) {
  const std::int32_t idx = static_cast<std::int32_t>(data.ballCount) - SlotConf::MainBalls - 1;
  if (idx < 0 || idx >= SlotConf::ExtraBallsMax) return false;
  const std::int32_t p = static_cast<std::int32_t>(data.ballCount) - 1;
  std::int32_t f = SlotConf::removeFactorPrizeExtra[idx];
  if (data.credit < 1000) {
    f += 3;
  } else if (data.credit > 50000) {
    f -= 2;
  }

  if (f < 0 && hasPrize) {
    if (random.Below(100) >= -f) return false;
    std::swap(data.balls[p], data.balls[p + takeBackOffset]);  // the winner comes later
  } else if (f > 0 && !hasPrize) {
    if (random.Below(100) >= f) return false;
    std::swap(data.balls[p], data.balls[p + secondChanceOffset]);
  } else {
    return false;
  }
  DebugChanged(p);
  return true;
}

std::int32_t Slot::StopExtra(HandEnd how) {
  switch (data.state) {
    case SlotState::BET:
      return Refused;
    case SlotState::EXTRA:
      break;
  }
  PayPrizes();
  EndHand(how);
  return 0;
}

void Slot::PayPrizes() {
  const std::uint32_t prize = GetPrize(result);
  AddCredit(prize);
  stats.creditOut += prize;
  data.state = SlotState::BET;
}
