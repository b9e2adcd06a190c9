// The heart of the extra phase, and the hand-over to the bonus game and back.
#include <algorithm>
#include <set>

#include "GameCtrlFixture.h"

namespace {

using namespace table_test;

bool Clean(const Slot& s) {
  return !s.bonus && s.result.jackpot1 == 0;
}
std::uint32_t GoodOf(const Slot& s, int from, int to) {
  std::uint32_t g = 0;
  for (int c = from; c < to; ++c) g |= s.result.cards[c].maskGoodId;
  return g;
}

TEST(Heart, OnlyTheFirstFourCardsNearABingoOrBorderShowIt) {
  struct Case {
    const char* what;
    std::function<bool(Slot&)> hand;
    bool shown;
  } const cases[] = {
      {"card 4 or 5 one short of a full card, cards 0 to 3 near nothing big",
       [](Slot& s) { return (GoodOf(s, 4, 6) & 1u) && (GoodOf(s, 0, 4) & 0b11u) == 0; }, false},
      // and a bonus game won with the first extra ball, while the heart beats
      {"card 0 one short of a border",
       [](Slot& s) {
         return (s.result.cards[0].maskGoodId & 0b11u) == 0b10u && s.BuyExtra() == 0 && s.bonus &&
                s.result.goodCount[0] == 0;
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Table t(FindSeed(
        [&](Slot& s) { return s.data.state == SlotState::EXTRA && Clean(s) && c.hand(s); }));
    t.Press(Key::Space);
    ASSERT_TRUE(t.Settle());
    ASSERT_EQ(t.slot().data.state, SlotState::EXTRA);
    EXPECT_EQ(t.game->objHeart->ActiveSelf(), c.shown);
    if (!c.shown) continue;
    // It beats once every ten frames of 0.3 s, tilted for the beat's frame.
    const int before = t.Plays("sndHeart");
    t.Step(31);
    EXPECT_EQ(t.Plays("sndHeart"), before + 1);
    EXPECT_FLOAT_EQ(t.game->objHeart->rotation, -12);
    t.Step(40);
    EXPECT_FLOAT_EQ(t.game->objHeart->rotation, 0);
    t.Step(600);
    EXPECT_EQ(t.Plays("sndHeart"), before + 3);
    // Silent while the bonus game is on screen, though it goes on beating.
    t.Press(Key::Enter);
    ASSERT_TRUE(t.StepUntil([&] { return t.parts.bonus1->isInBonus; }));
    const int inBonus = t.Plays("sndHeart");
    t.Step(600);
    EXPECT_EQ(t.Plays("sndHeart"), inBonus);
    t.Press(Key::Num2);
    ASSERT_TRUE(t.Settle());
    // Shown for the whole extra phase; its end hides it and stops the sound (what sounds
    // afterwards is the count-up's).
    if (t.slot().data.state == SlotState::EXTRA) {
      EXPECT_TRUE(t.game->objHeart->ActiveSelf());
      t.Press(Key::Space);
    }
    EXPECT_FALSE(t.game->objHeart->ActiveSelf());
    for (const std::string& clip : t.backend.audio.Sounding()) EXPECT_NE(clip, "sndHeart");
    t.Step();
    EXPECT_EQ(t.game->heartFrame, 0);
  }
}

TEST(Heart, HidingItCutsTheHeartbeatButNotTheFanfareOfTheLastBall) {
  // One card, one short of a full card after the main balls; the extra ball that completes it
  // ends the hand.
  const TableSetup setup{.cardOpen = 1};
  const std::uint64_t seed = FindSeed(
      [](Slot& s) {
        if (s.data.state != SlotState::EXTRA || !Clean(s) ||
            (s.result.cards[0].maskGoodId & 1u) == 0)
          return false;
        while (s.data.state == SlotState::EXTRA && Clean(s) && s.BuyExtra() == 0) {
        }
        return Clean(s) && s.data.state == SlotState::BET && (s.result.maskMaskId & 1u) != 0;
      },
      setup);
  Table t(seed, setup);
  t.Press(Key::Space);
  ASSERT_TRUE(t.Settle());
  ASSERT_TRUE(t.game->objHeart->ActiveSelf());
  while (t.slot().data.state == SlotState::EXTRA) {
    t.Step(31);           // a heartbeat may be sounding
    t.Press(Key::Enter);  // BUY EXTRA, then the scratch cover comes off
    while (t.game->scretchBall >= 0) t.Press(Key::Enter);
    ASSERT_TRUE(t.StepUntil([&] { return !t.game->ballDropping; }));
  }
  EXPECT_FALSE(t.game->objHeart->ActiveSelf());
  const double hidden = t.backend.audio.Now();
  for (const auto& p : t.backend.audio.Plays()) {
    if (p.clip == "sndHeart") {
      EXPECT_LE(p.end, hidden);
    }
  }
  const auto sounding = t.backend.audio.Sounding();
  EXPECT_NE(std::find(sounding.begin(), sounding.end(), "sndPrizeMask0"), sounding.end())
      << "the full card's fanfare is heard";
}

int Pending(const Slot& s) {
  return static_cast<int>(std::count(s.bonusPrizeFlag.begin(), s.bonusPrizeFlag.end(), 1));
}

TEST(BonusHandOver, TwoCardsPlayOneAfterTheOtherThenTheDropEnds) {
  // Two borders at the same drop end are rare in the main drop; extra balls are bought until
  // a drop ends with picks pending.
  const TableSetup setup{.credit = 1000000, .bet = 3};
  const std::uint64_t seed = FindSeed(
      [](Slot& s) {
        while (s.data.state == SlotState::EXTRA && Pending(s) == 0) s.BuyExtra();
        // Ball 45 ends its drop without rolling; the others end it when they stop.
        return s.result.jackpot1 == 0 && Pending(s) == 2 && s.data.ballCount < 45;
      },
      setup);
  Table t(seed, setup);
  t.Press(Key::Space);
  while (Pending(t.slot()) == 0) {
    ASSERT_TRUE(t.StepUntil([&] { return !t.game->ballDropping; }));
    t.Press(Key::Enter);
    while (t.game->scretchBall >= 0) t.Press(Key::Enter);
  }
  std::vector<int> cards;
  for (int c = 0; c < 6; ++c)
    if (t.slot().bonusPrizeFlag[c] == 1) cards.push_back(c);
  ASSERT_EQ(cards.size(), 2u);
  // Drop end comes when the last ball stops; the bonus game opens 2.1 s later.
  BingoBall* last = t.game->ball[t.slot().data.ballCount - 1];
  ASSERT_TRUE(
      t.StepUntil([&] { return t.BallsOut() == static_cast<int>(t.slot().data.ballCount); }));
  ASSERT_TRUE(t.StepUntil([&] { return !last->onBallStop; }));
  // Fine frames, so that a chain of waits does not gather a frame's lateness each.
  constexpr float fine = 0.001f;
  const double dropEnd = t.app->Time();
  ASSERT_TRUE(t.StepUntil([&] { return t.parts.bonus1->isInBonus; }, 5, fine));
  EXPECT_NEAR(t.app->Time() - dropEnd, 2.1, 0.01);
  EXPECT_TRUE(t.game->ballDropping) << "the table stays in its drop";
  EXPECT_FALSE(t.PanelButton(btBet).interactable);

  std::vector<std::uint32_t> won;
  for (std::size_t k = 0; k < cards.size(); ++k) {
    SCOPED_TRACE(k);
    t.backend.events.KeyDown(k == 0 ? Key::Num1 : Key::Num3);
    t.Step(1, fine);
    const double picked = t.app->Time();
    // The lower card is played first.
    EXPECT_EQ(t.slot().bonusPrizeFlag[cards[k]], 2);
    if (k == 0) {
      EXPECT_EQ(t.slot().bonusPrizeFlag[cards[1]], 1);
    }
    std::set<std::string> amounts;
    for (int door = 0; door < 4; ++door)
      amounts.insert(t.parts.bonus1->prize->Child(door)->GetComponent<Text>()->text);
    EXPECT_EQ(amounts, (std::set<std::string>{"1200", "1800", "2400", "3600"}));
    won.push_back(static_cast<std::uint32_t>(t.slot().bonusPrizeCard[cards[k]]));
    if (k == 0) {
      // The next card's game follows at once, with the again clip, 4.98 s after the pick.
      ASSERT_TRUE(t.StepUntil([&] { return t.Plays("sndBonusAgain") == 1; }, 10, fine));
      EXPECT_NEAR(t.app->Time() - picked, 4.98, 0.01);
      EXPECT_TRUE(t.parts.bonus1->isInBonus);
    } else {
      ASSERT_TRUE(t.StepUntil([&] { return !t.game->ballDropping; }, 10, fine));
      EXPECT_NEAR(t.app->Time() - picked, 4.98, 0.01);
    }
  }
  // Drop end has run again: each card shows its prize with the bonus, the prize readout the
  // engine's total, and the hand goes on as the engine says.
  for (std::size_t k = 0; k < cards.size(); ++k) {
    const int c = cards[k];
    EXPECT_EQ(t.game->bingoCards[c]->txtPrizeValue->text,
              std::to_string(t.slot().GetPrizeCard(c, t.slot().result)));
    EXPECT_EQ(t.slot().GetPrizeCard(c, t.slot().result), t.slot().result.cards[c].prize + won[k]);
  }
  if (t.slot().data.state == SlotState::EXTRA) {
    EXPECT_EQ(t.ReadoutText(prize), std::to_string(t.slot().GetPrize(t.slot().result)));
    EXPECT_TRUE(t.game->extraBlue->ActiveSelf());
    EXPECT_EQ(t.Label(btPlay), "CANCEL");
  } else {
    EXPECT_TRUE(t.game->prizePaying);
  }
}

}  // namespace
