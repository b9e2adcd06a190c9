// The kept hands of a session played on the table are the hands the engine dealt.
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "help/HelpCtrl.h"

namespace {

using app_test::AppFixture;

// Auto play on the table for a few hands, then the same seed on a bare engine, making the
// decisions each kept hand shows (its bet, cards, extra balls, doors): the same hands, paid the
// same.
TEST(Recall, ASeededSessionKeepsTheHandsABareEngineDealsOnTheSameDecisions) {
  constexpr std::uint64_t seed = 11;
  AppFixture app(seed);
  // Auto play buys every extra ball up to ball 45.
  while (app.parts.help.help->GetExtraAuto() < SlotConf::BallsMax)
    app.parts.help.help->OnClickExtra(true);
  app.main->OnClickMainGame();
  app.Step();
  app.game->OnClickAuto();
  ASSERT_TRUE(app.StepUntil([&] { return app.prefs.records.size() >= 8; }, 900));
  app.game->OnClickAuto();
  ASSERT_TRUE(app.Settle());
  const std::vector<HandRecord> kept = app.slot().KeptHands();

  PcgRandom random(seed);
  ManualClock clock;
  MemoryPrefs prefs;
  NullLog log;
  Slot bare(random, clock, prefs, log);
  bare.tryInit();
  int extraBought = 0;
  for (const HandRecord& h : kept) {
    SCOPED_TRACE("hand " + std::to_string(h.number));
    EXPECT_EQ(h.number, bare.data.hands + 1);
    bare.data.bet = static_cast<std::uint8_t>(h.bet);
    bare.data.cardOpen = static_cast<std::uint8_t>(h.cardOpen);
    const std::int32_t before = bare.data.credit;
    ASSERT_EQ(bare.Play(), 0);
    while (bare.data.ballCount < h.ballCount) {
      ASSERT_EQ(bare.BuyExtra(), 0);
      ++extraBought;
    }
    if (bare.data.state == SlotState::EXTRA) bare.StopExtra();
    for (std::size_t c = 0; c < h.card.size(); ++c) {
      if (h.card[c].door >= 0) {
        ASSERT_EQ(bare.pickBonus(static_cast<std::int32_t>(c), h.card[c].door), 0);
      }
    }
    for (std::size_t c = 0; c < h.card.size(); ++c) {
      EXPECT_EQ(h.cards[c].numbers, bare.data.card[c].numbers);
      const bool open = static_cast<std::int32_t>(c) < h.cardOpen;
      EXPECT_EQ(h.card[c].prize, open ? bare.result.cards[c].prize : 0u);
      EXPECT_EQ(h.card[c].bonus, bare.bonusPrizeCard[c]);
    }
    EXPECT_TRUE(
        std::equal(h.balls.begin(), h.balls.begin() + h.ballCount, bare.data.balls.begin()));
    EXPECT_EQ(h.creditBefore, before);
    EXPECT_EQ(h.creditAfter, bare.data.credit);
  }
  EXPECT_EQ(bare.data.credit, app.slot().data.credit);
  EXPECT_GT(extraBought, 0) << "a session of no extra ball shows less than it could";
}

}  // namespace
