#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/BingoCardData.h"
#include "engine/CellMask.h"
#include "engine/HandEnd.h"
#include "engine/SlotConf.h"

// One hand as it was played, kept for the recall: what was bought, dealt, drawn and paid.
struct HandRecord {
  static constexpr std::int32_t noDoor = -1;       // no bonus pick on the card
  static constexpr std::int32_t doorPending = -2;  // a pick earned and not made yet

  // One card's part of the hand, as the hand ended.
  struct Card {
    std::uint32_t patterns = 0;  // bit per pattern index counted (SlotConf::prizeMask rows)
    CellMask good = 0;           // cells that would have completed a pattern
    std::uint32_t prize = 0;     // credits of the counted patterns
    std::int32_t door = noDoor;  // bonus door picked, 0 to DoorCount - 1, or noDoor, doorPending
    std::int32_t bonus = 0;      // credits behind the door picked
  };

  std::int64_t number = 0;  // hands numbered from 1, across runs
  std::int64_t start = 0;   // wall clock at the purchase, seconds since 1970 UTC
  std::int32_t bet = 1;     // credits per card
  std::int32_t cardOpen = SlotConf::CardCount;
  std::array<BingoCardData, SlotConf::CardCount> cards{};
  std::uint32_t ballCount = 0;  // balls drawn: the main balls, then the extra balls bought
  std::array<std::uint8_t, SlotConf::BallsMax> balls{};             // in the order drawn
  std::array<std::int32_t, SlotConf::ExtraBallsMax> extraPrices{};  // entry k: ball 34 + k
  std::array<Card, SlotConf::CardCount> card{};
  std::uint32_t jackpot = 0;      // jackpot credits won, 0 for none
  std::int32_t creditBefore = 0;  // before the hand was bought
  std::int32_t creditAfter = 0;   // once it and its bonus picks were paid
  HandEnd end = HandEnd::Collected;

  // Cells of card c whose numbers are among the balls drawn.
  CellMask Marks(std::int32_t c) const;
  // Every credit the hand paid: patterns, bonus picks and the jackpot.
  std::int64_t Paid() const;

  // One line of "key=value" fields, and back: none for a text that is not one (damaged, or
  // written by hand), so a kept hand is either whole or left out.
  std::string ToText() const;
  static std::optional<HandRecord> FromText(std::string_view text);
};
