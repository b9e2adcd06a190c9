// The kept hands of a session played on the table are the hands the engine dealt.
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "help/HelpCtrl.h"
#include "screens/RecallCtrl.h"
#include "widgets/BingoBall.h"
#include "widgets/BingoCard.h"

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

bool HasText(const Node& node, const std::string& text) {
  if (const Text* t = node.GetComponent<Text>(); t != nullptr && t->text == text) return true;
  for (std::size_t i = 0; i < node.ChildCount(); ++i)
    if (HasText(*node.Child(i), text)) return true;
  return false;
}

// R on the table between hands opens the last hand first; Left and Right page; Escape returns.
// Every text in the player's language.
TEST(Recall, TheScreenShowsTheLastHandFirstPagesBackAndReturnsInEachLanguage) {
  struct Case {
    const char* language;
    const char* hand;
    const char* heading;
  };
  for (const Case& c :
       {Case{"en", "HAND 3 ", "CREDIT BEFORE"}, Case{"pt", "JOGADA 3 ", "CRÉDITO ANTES"},
        Case{"es", "JUGADA 3 ", "CRÉDITO ANTES"}}) {
    SCOPED_TRACE(c.language);
    AppFixture app(5, {.language = c.language});
    for (int i = 0; i < 3; ++i) {
      app.PlayHand();
      if (app.slot().data.state == SlotState::EXTRA) app.game->OnClickPlay(true);  // CANCEL
      ASSERT_TRUE(app.Settle());
    }
    RecallCtrl& recall = *app.parts.recall.recall;
    Node* screen = app.main->screenRecall;
    app.Press(Key::R);
    ASSERT_TRUE(screen->ActiveSelf());
    EXPECT_EQ(app.Screen(), "");  // none of the other four
    EXPECT_EQ(recall.title->text.rfind(c.hand, 0), 0u) << recall.title->text;
    EXPECT_EQ(recall.indicator->text, "1 / 3");
    const HandRecord& last = recall.Hands()[static_cast<std::size_t>(recall.Shown())];
    EXPECT_EQ(recall.readouts[1]->text, std::to_string(app.slot().data.credit));
    EXPECT_EQ(last.creditAfter, app.slot().data.credit);
    EXPECT_TRUE(HasText(*screen, c.heading));

    app.Press(Key::Left);
    EXPECT_EQ(recall.indicator->text, "2 / 3");
    EXPECT_EQ(recall.readouts[1]->text, std::to_string(recall.Hands()[1].creditAfter));
    app.Press(Key::Left);
    app.Press(Key::Left);  // no hand before the first kept
    EXPECT_EQ(recall.indicator->text, "3 / 3");
    app.Press(Key::Right);
    EXPECT_EQ(recall.indicator->text, "2 / 3");
    // A swipe to the right goes back a hand as Left does, one to the left forward as Right.
    const Vec2 felt = app.app->ScreenPoint(*app.main->screenRecall, {-600, -420});
    app.backend.events.PointerDown(felt);
    app.backend.events.PointerUp({felt.x + 600, felt.y});
    app.Step();
    EXPECT_EQ(recall.indicator->text, "3 / 3");
    app.backend.events.PointerDown({felt.x + 600, felt.y});
    app.backend.events.PointerUp(felt);
    app.Step();
    EXPECT_EQ(recall.indicator->text, "2 / 3");
    app.Press(Key::Escape);
    EXPECT_EQ(app.Screen(), "table");

    // Not while a hand drops: as MENU and HELP.
    app.game->OnClickPlay(true);
    app.Step();
    app.Press(Key::R);
    EXPECT_EQ(app.Screen(), "table");
  }
}

// PLAY AGAIN drops the hand's balls again one by one at the table's speed, marking the cards
// as it goes, and ends on the hand as it was; the engine, the credit and the store stay as they
// were. From the menu, R opens the recall too, and BACK returns there.
TEST(Recall, PlayAgainDropsTheHandAgainWithoutTouchingTheEngine) {
  AppFixture app(5);
  app.PlayHand();
  if (app.slot().data.state == SlotState::EXTRA) app.game->OnClickPlay(true);  // CANCEL
  ASSERT_TRUE(app.Settle());
  app.main->OnClickMainMenu(false);
  app.Step();
  app.Press(Key::R);
  RecallCtrl& recall = *app.parts.recall.recall;
  ASSERT_TRUE(app.main->screenRecall->ActiveSelf());
  ASSERT_EQ(recall.Hands().size(), 1u);
  const HandRecord h = recall.Hands()[0];
  const SlotData engine = app.slot().data;
  const int writes = app.prefs.writes;
  auto liveBalls = [&] {
    int n = 0;
    for (const BingoBall* b : recall.balls) n += b->Owner()->ActiveSelf() ? 1 : 0;
    return n;
  };
  EXPECT_EQ(liveBalls(), static_cast<int>(h.ballCount));

  auto ballSounds = [&] { return app.backend.audio.PlayCount(app.parts.audio->sndBall); };
  const auto soundsBefore = ballSounds();
  app.Press(Key::Enter);  // PLAY AGAIN
  EXPECT_TRUE(recall.Replaying());
  EXPECT_EQ(liveBalls(), 1) << "the first ball is on its way";
  EXPECT_EQ(ballSounds() - soundsBefore, 1u);
  app.Step(60);
  const int some = liveBalls();
  EXPECT_GT(some, 1);
  EXPECT_LT(some, static_cast<int>(h.ballCount));
  ASSERT_TRUE(app.StepUntil([&] { return !recall.Replaying(); }, 120));
  EXPECT_EQ(liveBalls(), static_cast<int>(h.ballCount));
  EXPECT_EQ(ballSounds() - soundsBefore, std::min<std::uint32_t>(h.ballCount, SlotConf::MainBalls));
  for (std::size_t c = 0; c < recall.cards.size(); ++c) {
    if (static_cast<std::int32_t>(c) >= h.cardOpen) continue;
    EXPECT_EQ(recall.cards[c]->txtPrizeValue->text,
              h.card[c].prize + h.card[c].bonus == 0
                  ? ""
                  : std::to_string(h.card[c].prize + h.card[c].bonus));
  }

  EXPECT_EQ(app.slot().data.credit, engine.credit);
  EXPECT_EQ(app.slot().data.balls, engine.balls);
  EXPECT_EQ(app.slot().data.hands, engine.hands);
  EXPECT_EQ(app.prefs.writes, writes) << "nothing saved";

  app.Press(Key::Enter);
  app.Step(10);
  app.Press(Key::Escape);  // leaves in the middle of a replay
  EXPECT_FALSE(recall.Replaying());
  EXPECT_EQ(app.Screen(), "menu");
}

}  // namespace
