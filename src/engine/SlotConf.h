#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/CellMask.h"

// The rules. Nothing changes them at run time.
struct SlotConf {
  // The dimensions of the game. Code that sizes or walks cards, balls or numbers uses these.
  static constexpr std::int32_t CardCount = 6;     // cards on the table, open or closed
  static constexpr std::int32_t NumberMax = 90;    // balls carry the numbers 1 to NumberMax
  static constexpr std::int32_t BallSetSize = 60;  // numbers drawn in a deal: 12 per column range
  static constexpr std::int32_t MainBalls = 33;    // balls drawn by Play
  static constexpr std::int32_t BallsMax = 45;     // main balls and every extra ball
  static constexpr std::int32_t ExtraBallsMax = BallsMax - MainBalls;  // extra balls a hand offers
  static constexpr std::int32_t JackpotBalls = 30;  // the jackpot falls within the first 30 balls
  static constexpr std::int32_t PrizeIdCount = 5;   // bingo, perimetro, dupla, linha, 4cantos
  static constexpr std::int32_t PrizeSlots = 12;    // entries of the per-prize-id arrays
  static constexpr std::int32_t PatternCount = 9;   // rows of prizeMask
  static constexpr std::int32_t DoorCount = 4;      // doors of a bonus pick
  static constexpr std::int32_t KeptHands = 50;     // the last hands kept for the recall

  static constexpr std::int32_t BetMax = 10;             // highest bet per card
  static constexpr std::int32_t CardMax = 4;             // cards 0 to 3 can win the jackpot
  static constexpr std::int32_t JackpotMin = 40000000;   // counter at first start and after a win
  static constexpr std::int32_t JackpotMax = 400000000;  // upper bound, applied at start-up

  static constexpr std::uint32_t initialCredit = 10000;      // credit of a first start
  static constexpr std::uint32_t minCreditToFreeAdd = 5000;  // top-ups offered below this
  static constexpr std::uint32_t freeCreditToAdd = 5000;     // timed free top-up
  static constexpr std::uint32_t rewardCreditToAdd = 5000;   // after a rewarded video

  static constexpr std::int64_t freeCreditPeriod = 43200;  // seconds between free top-ups

  // By prize id: what a counted pattern pays per unit of bet.
  static constexpr std::array<std::uint32_t, PrizeIdCount> prizeTable = {1500, 0, 100, 4, 2};
  static constexpr std::array<std::string_view, PrizeIdCount> prizeName = {
      "bingo", "perimetro", "dupla", "linha", "4cantos"};

  // The patterns in evaluation order: {cell mask, prize id}. The row is the pattern index.
  // clang-format off
  static constexpr std::array<std::array<std::uint32_t, 2>, PatternCount> prizeMask = {{
      {0x7fff, 0},  // 0 full card
      {0x7e3f, 1},  // 1 border: top row, bottom row, cells 5 and 9
      {0x7fe0, 2},  // 2 middle and bottom rows
      {0x7c1f, 2},  // 3 top and bottom rows
      {0x03ff, 2},  // 4 top and middle rows
      {0x7c00, 3},  // 5 bottom row
      {0x03e0, 3},  // 6 middle row
      {0x001f, 3},  // 7 top row
      {0x4411, 4},  // 8 four corners
  }};
  // clang-format on

  // Bonus-game door prizes per unit of bet, in door order before the draw.
  static constexpr std::array<std::uint32_t, DoorCount> bonusPrizeList = {1200, 800, 600, 400};

  // Credit amounts on the credit screen's buy buttons; the engine does not read them.
  static constexpr std::array<std::int32_t, 5> buyCred = {50000, 100000, 150000, 300000, 500000};

  // By pattern index 0 to 4: percent chance that hand preparation removes a counted pattern.
  static constexpr std::array<std::uint32_t, 5> removeFactorMask = {96, 88, 63, 10, 30};

  // By extra ball (entry k for ball 34 + k): percent factor of the extra-ball adjustment.
  // Negative takes a winning ball away, positive gives a losing ball another chance.
  static constexpr std::array<std::int32_t, ExtraBallsMax> removeFactorPrizeExtra = {
      -10, 4, 0, -8, 0, -8, -10, 0, -10, -20, -10, -50};

  // Price of the next extra ball per good pattern and unit of bet.
  // Row = prize id, column = balls out - 33 (0 to 11). Row 0, column 10 is 60.
  // clang-format off
  static constexpr std::array<std::array<float, ExtraBallsMax>, PrizeIdCount> extraPrice = {{
      {60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 60, 71},  // bingo
      {30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41},  // perimetro
      { 4,  4,  4,  4,  5,  5,  5,  5,  5,  5,  5,  5},  // dupla
      { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0},  // linha
      { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0},  // 4cantos
  }};
  // clang-format on
};

static_assert(SlotConf::BallSetSize == 12 * 5, "twelve numbers of each of the five column ranges");
static_assert(SlotConf::NumberMax == 18 * 5, "five column ranges of 18 numbers");
static_assert(
    SlotConf::JackpotBalls < SlotConf::MainBalls && SlotConf::BallsMax <= SlotConf::BallSetSize,
    "the jackpot window lies inside the main balls and every ball comes from the ball set");
static_assert(SlotConf::CardMax <= SlotConf::CardCount, "jackpot cards are table cards");
static_assert(SlotConf::prizeMask[0][0] == fullCardMask, "pattern 0 is the full card");
static_assert(SlotConf::prizeMask[8][0] == 0x4411, "the corners are cells 0, 4, 10 and 14");
static_assert(SlotConf::extraPrice[0][10] == 60.0f, "ball 44 of a full card costs 60, not 70");
static_assert(
    [] {
      for (const auto& row : SlotConf::prizeMask) {
        if ((row[0] & ~fullCardMask) != 0 || row[1] >= SlotConf::prizeTable.size()) return false;
      }
      return true;
    }(),
    "every pattern lies inside the full card and names a prize id");
