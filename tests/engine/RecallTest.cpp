// The kept hands: every hand's record as the engine dealt and paid it, its text form, the last
// fifty kept and numbered on across restarts.
#include <gtest/gtest.h>

#include "engine/Slot.h"
#include "platform/services/CapturedLog.h"
#include "platform/services/ManualClock.h"
#include "platform/services/MemoryPrefs.h"
#include "platform/services/PcgRandom.h"

namespace {

struct Session {
  PcgRandom random{7};
  ManualClock clock{1'800'000'000};
  CapturedLog log;
  Slot slot;
  explicit Session(PrefsStore& prefs) : slot(random, clock, prefs, log) { slot.tryInit(); }
};

// Plays hand k with its own bet, open cards, extra balls and doors, and checks the kept record
// against the engine as the hand left it.
void PlayAndCheck(Session& s, int k, std::int64_t number) {
  Slot& slot = s.slot;
  slot.data.bet = static_cast<std::uint8_t>(1 + k % SlotConf::BetMax);
  slot.data.cardOpen = static_cast<std::uint8_t>(1 + k % SlotConf::CardCount);
  if (k % 5 == 0) slot.ShuffleCards();
  s.clock.Advance(7);
  const std::int32_t before = slot.data.credit;
  const std::int64_t price = slot.GetPrice();
  ASSERT_EQ(slot.Play(), 0);
  std::vector<std::int32_t> prices;
  for (int extra = 0; slot.data.state == SlotState::EXTRA && extra < k % 4; ++extra) {
    prices.push_back(slot.extraPrice);
    ASSERT_EQ(slot.BuyExtra(), 0);
  }
  const bool cancelled = slot.data.state == SlotState::EXTRA;
  if (cancelled) slot.StopExtra();
  for (std::int32_t c = 0; c < SlotConf::CardCount; ++c)
    if (slot.bonusPrizeFlag[c] == 1) {
      ASSERT_EQ(slot.pickBonus(c, k % SlotConf::DoorCount), 0);
    }

  const std::vector<HandRecord> kept = slot.KeptHands();
  ASSERT_FALSE(kept.empty());
  const HandRecord& h = kept.back();
  EXPECT_EQ(h.number, number);
  EXPECT_EQ(h.start, s.clock.Now());
  EXPECT_EQ(h.bet, slot.data.bet);
  EXPECT_EQ(h.cardOpen, slot.data.cardOpen);
  ASSERT_EQ(h.ballCount, slot.data.ballCount);
  for (std::uint32_t i = 0; i < h.ballCount; ++i) EXPECT_EQ(h.balls[i], slot.data.balls[i]) << i;
  for (std::size_t i = 0; i < h.extraPrices.size(); ++i)
    EXPECT_EQ(h.extraPrices[i], i < prices.size() ? prices[i] : 0) << i;
  for (std::int32_t c = 0; c < SlotConf::CardCount; ++c) {
    const auto at = static_cast<std::size_t>(c);
    const bool open = c < slot.data.cardOpen;
    EXPECT_EQ(h.card[at].prize, open ? slot.result.cards[at].prize : 0u);
    EXPECT_EQ(h.card[at].patterns, open ? slot.result.cards[at].maskMaskId : 0u);
    EXPECT_EQ(h.card[at].bonus, slot.bonusPrizeCard[at]);
    EXPECT_EQ(h.card[at].door, slot.bonusPrizeFlag[at] == 2 ? k % SlotConf::DoorCount : -1);
    EXPECT_EQ(h.cards[at].numbers, slot.data.card[at].numbers);
    if (open) {
      EXPECT_EQ(h.Marks(c), slot.result.cards[at].maskMark) << "card " << c;
    }
  }
  EXPECT_EQ(h.creditBefore, before);
  EXPECT_EQ(h.creditAfter, slot.data.credit);
  std::int64_t spent = price;
  for (std::int32_t p : prices) spent += p;
  EXPECT_EQ(h.creditAfter, h.creditBefore - spent + h.Paid()) << "what the hand took and paid";
  EXPECT_EQ(h.end, cancelled                               ? HandEnd::Cancel
                   : h.ballCount >= SlotConf::BallsMax - 1 ? HandEnd::LastBall
                                                           : HandEnd::Collected);
  EXPECT_EQ(HandRecord::FromText(h.ToText())->ToText(), h.ToText());
}

TEST(KeptHands, EveryHandIsKeptAsTheEngineDealtAndPaidItTheLastFiftyAcrossRestarts) {
  MemoryPrefs prefs;
  {
    Session s(prefs);
    for (int k = 0; k < 70; ++k) {
      SCOPED_TRACE("hand " + std::to_string(k + 1));
      PlayAndCheck(s, k, k + 1);
      if (::testing::Test::HasFatalFailure()) return;
    }
    const std::vector<HandRecord> kept = s.slot.KeptHands();
    ASSERT_EQ(kept.size(), 50u);
    EXPECT_EQ(kept.front().number, 21);
    EXPECT_EQ(kept.back().number, 70);
    EXPECT_EQ(prefs.records.size(), 50u) << "the store keeps no more than fifty either";
  }
  Session again(prefs);
  PlayAndCheck(again, 3, 71);
  EXPECT_EQ(again.slot.KeptHands().front().number, 22);
}

// A kept hand is whole or left out: a text cut short, edited by hand or of another program.
TEST(KeptHands, ATextThatIsNotAWholeHandReadsAsNoneAndIsLeftOut) {
  MemoryPrefs prefs;
  Session s(prefs);
  ASSERT_EQ(s.slot.Play(), 0);
  if (s.slot.data.state == SlotState::EXTRA) s.slot.StopExtra();
  const std::string whole = s.slot.hand.ToText();
  ASSERT_TRUE(HandRecord::FromText(whole).has_value());
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = whole;
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
  };
  const std::string cases[] = {
      "",
      whole.substr(0, whole.size() / 2),
      whole + " end=cancel",              // a field twice
      whole + " colour=red",              // a field of no hand
      replaced(" bet=1 ", " bet=11 "),    // past the highest bet
      replaced(" open=6", " open=7"),     // more cards than the table has
      replaced(" balls=", " balls=91,"),  // no such ball
      replaced("hand=1 ", "hand=-1 "),    // a negative hand number
      replaced(" door=", " door=7,"),     // no such door, and seven cards
      replaced(" end=", " end=sideways"),
      replaced(" before=", " before=99999999999"),
      replaced(" balls=",
               " balls=1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,"
               "25,26,27,28,29,30,31,32,33,34,35,36,37,38,39,40,41,42,43,44,45,"),
      std::string(100000, 'x'),
  };
  for (const std::string& text : cases) EXPECT_FALSE(HandRecord::FromText(text)) << text;

  prefs.records[2] = cases[4];
  prefs.records[3] = replaced("hand=1 ", "hand=9 ");  // not the number it is kept under
  s.log.lines.clear();
  const std::vector<HandRecord> kept = s.slot.KeptHands();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].number, 1);
  EXPECT_EQ(s.log.lines, (std::vector<std::string>{"recall: kept hand 2 is damaged, left out",
                                                   "recall: kept hand 3 is damaged, left out"}));
}

}  // namespace
