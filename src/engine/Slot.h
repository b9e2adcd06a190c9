#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/Clock.h"
#include "base/LogSink.h"
#include "base/PrefsStore.h"
#include "base/RandomSource.h"
#include "engine/HandRecord.h"
#include "engine/SlotConf.h"
#include "engine/SlotData.h"
#include "engine/SlotResult.h"
#include "engine/SlotStats.h"

// The bingo engine: the whole game model. It draws nothing and calls nothing on screen; callers
// invoke its operations, which complete at once, and then read its records.
// Operations return 0 when done and a negative code when refused (a Refusal); none throws.
class Slot {
 public:
  // Why an operation was refused. Play, BuyExtra and StopExtra only ever say Refused.
  enum Refusal : std::int32_t {
    Refused = -1,       // not in this state, settings out of range, too little credit; no pick
    NoSuchDoor = -2,    // a pick of a door outside 0 to 3
    NoSuchCard = -3,    // a pick for a card outside 0 to 5
    NoPickOnCard = -4,  // a pick for a card that has none pending
  };

  Slot(RandomSource& random, Clock& clock, PrefsStore& prefs, LogSink& log);

  // --- Set-up, saved state and top-ups (Slot.cpp)
  void Init();
  void tryInit();
  // Seconds until the next free top-up, never more than SlotConf::freeCreditPeriod: a moment
  // further ahead (the clock set back) is brought back to one period from now and saved.
  std::int64_t FreeCreditWait();
  void AddFreeCredit();
  // The wall clocks, in Unix seconds, the free-credit timer can work with: the next top-up's
  // time, a period on, is saved as an unsigned 32-bit value.
  static constexpr std::int64_t earliestClock = 0;
  static constexpr std::int64_t latestClock = std::int64_t{UINT32_MAX} - SlotConf::freeCreditPeriod;
  static constexpr bool ClockHeld(std::int64_t clock) {
    return clock >= earliestClock && clock <= latestClock;
  }
  void AddRewardCredit();
  void SetSimulator(bool on);

  // --- Dealing (SlotDeal.cpp)
  void ShuffleCards();

  // --- Marking and evaluation (SlotEval.cpp)
  SlotResult MarkBalls(std::int32_t count) const;
  SlotResult& CheckPrizes(SlotResult& result, bool extra, bool canJack);
  std::uint32_t GetPrize(const SlotResult& r) const;
  std::uint32_t GetPrizeCard(std::int32_t card, const SlotResult& r) const;
  static void printBinary(LogSink& out, std::string_view label, std::uint32_t mask);

  // --- Hand flow (SlotHand.cpp)
  std::int32_t Play();
  std::int32_t GetPrice() const;
  std::int32_t GetExtraPrice(std::int32_t ballPos) const;
  std::int32_t BuyExtra();
  // how says who ended the extra phase: the player's CANCEL, or the game as it quits.
  std::int32_t StopExtra(HandEnd how = HandEnd::Cancel);

  // --- The kept hands (SlotRecall.cpp)
  // The last SlotConf::KeptHands hands as the store keeps them, oldest first; a kept hand that
  // does not read back whole is left out with one log line.
  std::vector<HandRecord> KeptHands();

  // --- Bonus picks (SlotBonus.cpp)
  std::int32_t pickBonus(std::int32_t card, std::int32_t pos);

  // --- Internal steps, public for the tests that pin them down
  void Load();
  void Save();
  // Save, with the hand record put in the same transaction.
  void SaveHand();
  // Fills the hand record's draw, pays and credit as the hand ends, and saves both.
  void EndHand(HandEnd how);
  void checkJackLimits();
  void ShuffleBalls();
  void UpdateCardReference();
  void ClearReference();
  void MarkBallsInto(std::int32_t count, SlotResult& out) const;
  static std::int32_t BitCount(std::int32_t i);
  std::int32_t RandBit(std::uint32_t mask);
  bool MoveExtra(bool hasPrize);
  void PayPrizes();
  void NextHand();
  void PrizeMove();
  void PrizeMove(std::int32_t card);
  bool checkDebug() const;
  void DebugChanged(std::int32_t pos);

  SlotData data;
  SlotStats stats;
  SlotResult result;
  std::int32_t debugMaskId = -1;  // developer pattern (0 to 8) that hand preparation forces
  std::int32_t extraPrice = 0;    // credits for the next extra ball; > 0 while EXTRA
  // A bonus pick is pending on some open card. Only a pick recomputes it: Play clears the cards'
  // flags but leaves this as it is, so a pick never made keeps it true into the hands after. The
  // payout simulator never picks, which is why its P reads 100.00 once a border has counted:
  // no hand after that counts as paying nothing.
  bool bonus = false;
  std::array<std::int32_t, SlotConf::DoorCount> bonusPrizeChoose{};  // door prizes of the last pick
  std::array<std::int32_t, SlotConf::CardCount>
      bonusPrizeCard{};  // per card: bonus won this hand (credits)
  std::array<std::int32_t, SlotConf::CardCount>
      bonusPrizeFlag{};  // per card: 0 none, 1 pending, 2 picked
  // The hand in play, or the last one played; kept in the store with the save that ends it.
  HandRecord hand;
  std::int64_t lastHandNumber = 0;  // the highest hand number kept, read at start-up
  bool initied = false;
  bool isSimulator = false;              // suppresses saving
  std::uint32_t nextHandPrizeTotal = 0;  // open cards' prize total of the latest evaluation
  // Per ball number: first card holding it, its cell, second card, its cell; -1 where none.
  std::array<std::array<std::int32_t, 4>, SlotConf::NumberMax + 1> cardReference{};
  // The ball set in dealing order: entries 12c to 12c + 11 lie in column range c.
  std::array<std::uint8_t, SlotConf::BallSetSize> ballsToUse{};

 private:
  // out = CheckPrizes(MarkBalls(count), true, canJack), without clearing what the evaluation
  // overwrites anyway: the engine's own evaluations, up to a few per hand.
  void Evaluate(std::int32_t count, bool canJack, SlotResult& out);
  // Sets maskMark of all six cards for the first count balls; touches nothing else.
  void SetMarks(std::int32_t count, SlotResult& out) const;
  // Adds to the credit, saturating at the int32 limits so a huge credit cannot wrap.
  void AddCredit(std::int64_t amount);
  // The bet and the open cards are the table's to set, while the state is BET. Outside 1 to
  // BetMax and 1 to CardCount only a bug can have put them: debug builds stop here and name the
  // fix, release builds refuse the operation.
  bool SettingsInRange() const;
  // Open cards as far as the card arrays reach, for the loops over them.
  std::int32_t OpenCards() const;

  // Per ball number, the cells it marks: card i's cell mask at bits 16 * (i % 4) of word i / 4.
  static_assert(SlotConf::CardCount <= 8, "two words of four cards each");
  // Derived from cardReference by UpdateCardReference, so marking is two ORs per ball.
  std::array<std::array<std::uint64_t, 2>, SlotConf::NumberMax + 1> numberMarks{};

  bool ballsMoved = false;  // set by a prize removal that moved a number
  SlotResult windowResult;  // the jackpot window's evaluation, kept only to reuse its storage

  RandomSource& random;
  Clock& clock;
  PrefsStore& prefs;
  LogSink& log;
};
