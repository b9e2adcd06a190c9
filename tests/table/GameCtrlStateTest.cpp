// The table's state machine, one row per transition, each with the panel of the state it ends
// in:
//
//   table state                  buttons 0-2  button 3                 button 4
//   betting                      on           TURBO 48 on              PLAY 48 x1 on
//   extra offer                  off          BUY EXTRA 48 on          CANCEL 32 x0.9 on
//   main drop                    off          TURBO 48 off             PAUSE 38 x1 on
//   main drop, paused            off          TURBO 48 off             DROP 38 x1 on
//   extra drop                   off          BUY EXTRA 48 off         (as it was) off
//   extra drop, scratch cover    off          SCRATCH 38 on            (as it was) off
//   bonus game                   as the drop before it left them, button 4 off
#include <map>

#include "GameCtrlFixture.h"
#include "ads/MyAdMob.h"

namespace {

using namespace table_test;

// The order of the tests matters. The bonus game comes first because ballDropping stays true while
// it runs, so a later test would report it as a drop. The engine's own state is read last, once no
// ball is dropping, and tells the two resting states apart.
std::string StateOf(Table& t) {
  GameCtrl& g = *t.game;
  if (t.parts.bonus1->isInBonus) return "bonus game";
  if (g.ballDropping && g.ballDroppingExtra)
    return g.scretchBall >= 0 ? "extra drop, scratch cover" : "extra drop";
  if (g.ballDropping) return g.pauseDrop ? "main drop, paused" : "main drop";
  return t.slot().data.state == SlotState::EXTRA ? "extra offer" : "betting";
}

// Squeezes the panel into one line that can be compared with the texts in panels. Buttons 0-2 are
// expected to switch together, so btBet speaks for all three and a "?" is added when another
// differs, which no expected text contains. The scale of label 4 is told apart as 1 or not 1.
std::string PanelOf(Table& t) {
  auto on = [&](Panel b) { return t.PanelButton(b).interactable ? "on" : "off"; };
  const Node* label4 = t.game->buttonText[4]->Owner();
  std::string p = std::string("0-2 ") + on(btBet);
  if (on(btCards) != on(btBet) || on(btNumbers) != on(btBet)) p += "?";
  p += " | " + t.Label(btExtra) + " " + std::to_string(t.LabelSize(btExtra)) + " " + on(btExtra);
  p += " | " + t.Label(btPlay) + " " + std::to_string(t.LabelSize(btPlay)) + " x" +
       (label4->scale.x == 1 ? "1" : "0.9") + " " + on(btPlay);
  return p;
}

// The keys are the very strings StateOf returns and the rows name in their to field; the lookup is
// by at(), so a state missing here throws. In the extra drop rows, button 4 still reads CANCEL 32
// x0.9 because the offer before it left it so.
const std::map<std::string, std::string> panels = {
    {"betting", "0-2 on | TURBO 48 on | PLAY 48 x1 on"},
    {"extra offer", "0-2 off | BUY\nEXTRA 48 on | CANCEL 32 x0.9 on"},
    {"main drop", "0-2 off | TURBO 48 off | PAUSE 38 x1 on"},
    {"main drop, paused", "0-2 off | TURBO 48 off | DROP 38 x1 on"},
    {"extra drop", "0-2 off | BUY\nEXTRA 48 off | CANCEL 32 x0.9 off"},
    {"extra drop, scratch cover", "0-2 off | SCRATCH 38 on | CANCEL 32 x0.9 off"},
    // After the main drop, as it left the panel.
    {"bonus game", "0-2 off | TURBO 48 off | PAUSE 38 x1 off"},
};

// Hands of the shapes the rows need, on six cards at bet 1. "Clean": no bonus pick, no jackpot.
bool Clean(const Slot& s) {
  return !s.bonus && s.result.jackpot1 == 0;
}
// Takes a changeable Slot because the shapes below call it before and after a purchase on the same
// hand.
bool Offered(Slot& s) {
  return s.data.state == SlotState::EXTRA && Clean(s);
}
// Finds a seed whose hand passes the named test and keeps it, so rows sharing a shape pay for one
// search. An unknown name throws from at(). The tests play on the slot they are given: BuyExtra
// changes the hand, so the terms before it judge the main drop, those after it judge the hand with
// the extra ball, and their order must not change.
std::uint64_t Seed(const std::string& shape) {
  static std::map<std::string, std::uint64_t> found;
  static const std::map<std::string, std::function<bool(Slot&)>> shapes = {
      {"paid at once",
       [](Slot& s) {
         // A prize above 0 is needed so that the count-up has something to pay; the rows wait for
         // prizePaying and would time out without it.
         return s.data.state == SlotState::BET && Clean(s) && s.GetPrize(s.result) > 0;
       }},
      {"offer, then another",
       [](Slot& s) {
         // The second Offered looks at the hand after the purchase: another extra ball must be on
         // offer. A goodCount[0] of 0 keeps the scratch cover out of the drop.
         return Offered(s) && s.BuyExtra() == 0 && Offered(s) && s.result.goodCount[0] == 0;
       }},
      {"offer, scratch",
       [](Slot& s) {
         return Offered(s) && s.BuyExtra() == 0 && Clean(s) && s.result.goodCount[0];
       }},
      {"offer, last extra",
       [](Slot& s) {
         // Here the first extra ball is also the last: after the purchase the engine is back in
         // BET, so the drop must end in betting.
         return Offered(s) && s.BuyExtra() == 0 && s.data.state == SlotState::BET && Clean(s) &&
                s.result.goodCount[0] == 0;
       }},
      {"bonus in the main drop",
       [](Slot& s) {
         // EXTRA is required as well because the row that leaves the bonus screen expects to land
         // in the extra offer.
         return s.bonus && s.result.jackpot1 == 0 && s.data.state == SlotState::EXTRA;
       }},
      {"bonus with an extra ball",
       [](Slot& s) {
         // Offered rules out a bonus before the purchase, so the pick found afterwards comes from
         // the extra ball.
         return Offered(s) && s.BuyExtra() == 0 && s.bonus && s.result.goodCount[0] == 0;
       }},
  };
  auto it = found.find(shape);
  if (it == found.end()) it = found.emplace(shape, FindSeed(shapes.at(shape))).first;
  return it->second;
}

// Ways into the rows' starting states.
void MainDrop(Table& t) {
  t.Press(Key::Space);
  // Long enough for the first ball to be out, and short enough that the drop is still running when
  // the row's event comes.
  t.Step(30);
}
void Paused(Table& t) {
  MainDrop(t);
  t.Press(Key::Space);
  t.Step(60);  // the DROP that follows comes more than half a second later
}
void Offer(Table& t) {
  t.Press(Key::Space);
  // The ASSERT macros return from the function they stand in, so the ways in must return void, and
  // a failure here does not stop the caller. EveryRow looks for it after reach.
  ASSERT_TRUE(t.Settle());
}
void ToDropEnd(Table& t) {
  t.Press(Key::Space);
  // Stops at the last ball of the main drop, before its end is handled. The count of 33 is the one
  // that one extra ball turns into 34.
  ASSERT_TRUE(t.StepUntil([&] { return t.BallCountReadout() == 33; }));
}
void ExtraDrop(Table& t) {
  Offer(t);
  t.Press(Key::Enter);
}
void Scratching(Table& t) {
  ExtraDrop(t);
  // Checks that the seed really brought up the cover, since scretchBall is -1 without one and the
  // rows count frames from here.
  ASSERT_GE(t.game->scretchBall, 0);
}

// Once no extra ball is offered, the offer's marker and its to-win readout are gone.
void OfferGone(Table& t) {
  EXPECT_FALSE(t.game->extraBlue->ActiveSelf());
  EXPECT_EQ(t.ReadoutText(goodTotal), "");
}

// What the table showed after reach and before the event. Effects compare with it, so a row tests
// what its event changed and not what the way in did.
struct Before {
  std::uint32_t hands = 0;
  std::uint32_t ballCount = 0;
  std::int32_t credit = 0;
  int ballsOut = 0;
  int noCredit = 0;
  std::int32_t scratch = -1;
};

// One transition. EveryRow runs reach, takes the Before, runs event_, compares state and panel,
// then runs effect. The first three texts label a failure; from also decides whether a bonus
// game's panel is compared. Without reach the event meets a fresh table, which is in betting.
struct Row {
  const char* from;
  const char* event;
  const char* condition;
  std::string seed;  // hand shape, or "" for seed 1
  std::function<void(Table&)> reach;
  std::function<void(Table&)> event_;
  const char* to;
  std::function<void(Table&, const Before&)> effect;
  TableSetup setup = {};
  const char* panel = nullptr;  // when not the to-state's own
};

TEST(TableStateMachine, EveryRow) {
  const auto space = [](Table& t) { t.Press(Key::Space); };
  const auto enter = [](Table& t) { t.Press(Key::Enter); };
  const auto untilDropEnd = [](Table& t) {
    // Waits for either end, because ballDropping stays true through the bonus game and waiting for
    // it alone would never finish there.
    ASSERT_TRUE(t.StepUntil([&] { return !t.game->ballDropping || t.parts.bonus1->isInBonus; }));
  };
  const Row rows[] = {
      {"betting", "PLAY", "Play accepted", "", nullptr, space, "main drop",
       [](Table& t, const Before& b) {
         EXPECT_EQ(t.slot().data.hands, b.hands + 1);
         EXPECT_EQ(t.BallsOut(), 1) << "the first ball rolls at once";
       }},
      {"betting", "TURBO", "Play accepted", "", nullptr, enter, "main drop",
       [](Table& t, const Before& b) {
         EXPECT_EQ(t.slot().data.hands, b.hands + 1);
         // TURBO starts a hand just as PLAY does, so the speed of the first ball is what shows
         // that the turbo press was understood.
         EXPECT_FLOAT_EQ(t.game->ball[0]->moveSpeed, 10000);
       }},
      {"betting", "PLAY", "a count-up runs", "paid at once",
       [](Table& t) {
         t.Press(Key::Space);
         // Stops as soon as the count-up begins, so that the event's press falls inside it.
         ASSERT_TRUE(t.StepUntil([&] { return t.game->prizePaying; }));
       },
       space, "betting",
       [](Table& t, const Before& b) {
         // The press is spent on hurrying the count-up; the unchanged hand count shows that it did
         // not also start a hand.
         EXPECT_TRUE(t.game->fastPay);
         EXPECT_EQ(t.slot().data.hands, b.hands);
       }},
      {"betting",
       "PLAY (auto play)",
       "an interstitial is shown",
       "",
       [](Table& t) {
         // Sets the count high enough that auto play meets an interstitial in place of its next
         // hand. The event then presses nothing and lets time pass.
         t.parts.admob->handsPlayedSinceInterstitial = 29;
         t.Press(Key::A);
       },
       [](Table& t) { t.Step(60); },
       "betting",
       [](Table& t, const Before& b) {
         // The ad takes the place of the hand, ends auto play and starts the count again from 0.
         EXPECT_EQ(t.slot().data.hands, b.hands);
         EXPECT_FALSE(t.game->autoGame);
         EXPECT_EQ(t.parts.admob->handsPlayedSinceInterstitial, 0);
       },
       {.ads = true}},
      {"betting", "PLAY", "Play refused", "", [](Table& t) { t.slot().data.credit = 5; }, space,
       "betting",
       [](Table& t, const Before& b) {
         // Six cards at bet 1 cost 6, so the credit of 5 set by reach is one short.
         EXPECT_EQ(t.Plays("sndNoCredit"), b.noCredit + 1);
         EXPECT_EQ(t.slot().data.hands, b.hands);
       }},
      {"betting", "BET", "a count-up runs", "paid at once",
       [](Table& t) {
         t.Press(Key::Space);
         ASSERT_TRUE(t.StepUntil([&] { return t.game->prizePaying; }));
       },
       [](Table& t) { t.Press(Key::B); }, "betting",
       [](Table& t, const Before&) {
         EXPECT_EQ(t.slot().data.bet, 2);
         // The press raises the bet from 1 to 2, and six cards at 2 make 12. The running count-up
         // is left alone.
         EXPECT_EQ(t.ReadoutText(totalBet), "12");
         EXPECT_TRUE(t.game->prizePaying);
       }},
      {"main drop", "PAUSE", "not paused", "", MainDrop, space, "main drop, paused",
       [](Table& t, const Before& b) {
         // In 100 steps an unpaused drop lets out more than one ball, as the quick DROP row shows,
         // so an unchanged count means the pause holds.
         t.Step(100);
         EXPECT_EQ(t.BallsOut(), b.ballsOut) << "the next ball is held";
       }},
      {"main drop, paused", "DROP", "last press 0.5 s or more ago", "", Paused, space,
       "main drop, paused",
       [](Table& t, const Before& b) {
         // A slow press lets out exactly one ball and the table stays paused; the wait shows that
         // no second one follows.
         t.Step(100);
         EXPECT_EQ(t.BallsOut(), b.ballsOut + 1);
       }},
      {"main drop, paused", "DROP", "last press under 0.5 s ago", "",
       [](Table& t) {
         Paused(t);
         // This press comes long after the pause and lets out a single ball. The event's press
         // follows it at once, so it falls under the half second and ends the pause.
         t.Press(Key::Space);
       },
       space, "main drop",
       [](Table& t, const Before& b) {
         t.Step(100);
         // More than one further ball is what tells a resumed drop from another single step.
         EXPECT_GT(t.BallsOut(), b.ballsOut + 1);
       }},
      {"main drop", "drop end", "a bonus pick pending", "bonus in the main drop", nullptr,
       [&](Table& t) {
         // There is no reach, so the event plays the whole drop from the betting table, opening
         // press included.
         ToDropEnd(t);
         ASSERT_TRUE(t.StepUntil([&] { return t.parts.bonus1->isInBonus; }));
       },
       "bonus game", [](Table& t, const Before&) { EXPECT_TRUE(t.game->ballDropping); }},
      {"main drop", "drop end", "engine in EXTRA", "offer, then another",
       [](Table& t) { t.Press(Key::Space); }, untilDropEnd, "extra offer",
       [](Table& t, const Before&) {
         EXPECT_EQ(t.Plays("sndExtraOpen"), 1);
         EXPECT_TRUE(t.game->extraBlue->ActiveSelf());
       }},
      {"main drop", "drop end", "engine in BET", "paid at once",
       [](Table& t) { t.Press(Key::Space); }, untilDropEnd, "betting",
       [](Table& t, const Before&) { EXPECT_TRUE(t.game->prizePaying); }},
      {"extra offer", "BUY EXTRA", "BuyExtra accepted", "offer, then another", Offer, enter,
       "extra drop",
       [](Table& t, const Before& b) {
         EXPECT_EQ(t.slot().data.ballCount, b.ballCount + 1);
         EXPECT_LT(t.slot().data.credit, b.credit);
       }},
      {"extra offer", "BUY EXTRA", "BuyExtra refused", "offer, then another",
       [](Table& t) {
         Offer(t);
         // Far below zero, so that the purchase is refused whatever the extra ball costs.
         t.slot().data.credit = -1000000;
       },
       enter, "extra offer",
       [](Table& t, const Before& b) {
         EXPECT_EQ(t.Plays("sndNoCredit"), b.noCredit + 1);
         EXPECT_EQ(t.slot().data.ballCount, b.ballCount);
       }},
      {"extra offer", "BUY EXTRA", "the jackpot count-up runs", "offer, then another",
       [](Table& t) {
         Offer(t);
         // The shape has no jackpot, so one is put into the result and its count-up started
         // through the probe. The offer stays open meanwhile, which a played hand of this shape
         // would not show.
         t.slot().result.jackpot1 = 10;
         GameCtrlProbe::StartJackpot(*t.game);
       },
       enter, "extra offer",
       [](Table& t, const Before& b) {
         // As in betting, a press during a count-up hurries it and does nothing else: no ball is
         // bought.
         EXPECT_TRUE(t.game->fastPay);
         EXPECT_EQ(t.slot().data.ballCount, b.ballCount);
       }},
      {"extra offer", "CANCEL", "no count-up", "offer, then another", Offer, space, "betting",
       [](Table& t, const Before&) {
         EXPECT_EQ(t.slot().data.state, SlotState::BET);
         // The shape does not settle whether the hand has a prize, so the check follows the
         // engine: a count-up runs exactly when there is something to pay.
         EXPECT_EQ(t.game->prizePaying, t.slot().GetPrize(t.slot().result) != 0);
         EXPECT_FALSE(t.game->objHeart->ActiveSelf());
         OfferGone(t);
       }},
      {"extra drop, scratch cover", "SCRATCH", "cover frames left", "offer, scratch", Scratching,
       enter, "extra drop, scratch cover",
       [](Table& t, const Before& b) {
         // Each press takes off one frame, and scretchBall counts them.
         EXPECT_EQ(t.game->scretchBall, b.scratch + 1);
         t.Step(100);
         EXPECT_EQ(t.BallsOut(), b.ballsOut) << "the ball waits for the cover";
       }},
      {"extra drop, scratch cover",
       "SCRATCH",
       "last cover frame",
       "offer, scratch",
       [](Table& t) {
         Scratching(t);
         // Six presses leave the last frame, and the event's is the seventh: it takes scretchBall
         // to -1 and frees the ball.
         for (int i = 0; i < 6; ++i) t.Press(Key::Enter);
       },
       enter,
       "extra drop",
       [](Table& t, const Before& b) {
         EXPECT_EQ(t.game->scretchBall, -1);
         t.Step(20);
         EXPECT_EQ(t.BallsOut(), b.ballsOut + 1);
       },
       {},
       // The panel is not updated when the cover comes off: SCRATCH stays until drop end.
       "0-2 off | SCRATCH 38 on | CANCEL 32 x0.9 off"},
      {"extra drop", "drop end", "engine in EXTRA", "offer, then another", ExtraDrop, untilDropEnd,
       "extra offer", [](Table& t, const Before&) { EXPECT_EQ(t.ReadoutText(ballCount), "34"); }},
      {"extra drop", "drop end", "engine in BET", "offer, last extra", ExtraDrop, untilDropEnd,
       "betting", [](Table& t, const Before&) { OfferGone(t); }},
      {"extra drop", "drop end", "a bonus pick pending", "bonus with an extra ball", ExtraDrop,
       [&](Table& t) {
         untilDropEnd(t);
         // untilDropEnd also accepts a plain drop end; this second wait insists on the bonus.
         ASSERT_TRUE(t.StepUntil([&] { return t.parts.bonus1->isInBonus; }));
       },
       "bonus game", nullptr},
      {"bonus game", "PAUSE", "after the main drop", "bonus in the main drop",
       [](Table& t) {
         ToDropEnd(t);
         ASSERT_TRUE(t.StepUntil([&] { return t.parts.bonus1->isInBonus; }));
       },
       space, "bonus game",
       [](Table& t, const Before&) {
         // Nothing is left to hold: PAUSE is off, the press does nothing.
         EXPECT_FALSE(t.game->pauseDrop);
         // The loop below skips the panel for a bonus game not entered from the main drop, and
         // this row starts in one, so it makes the comparison itself.
         EXPECT_EQ(PanelOf(t), panels.at("bonus game"));
       }},
      {"bonus game", "the bonus screen ends", "", "bonus in the main drop",
       [](Table& t) {
         ToDropEnd(t);
         ASSERT_TRUE(t.StepUntil([&] { return t.parts.bonus1->isInBonus; }));
       },
       [](Table& t) {
         t.Press(Key::Num1);
         // The drop counts as running until the bonus screen is done, so the fall of ballDropping
         // marks the return to the table.
         ASSERT_TRUE(t.StepUntil([&] { return !t.game->ballDropping; }, 20));
       },
       "extra offer",
       [](Table& t, const Before&) {
         EXPECT_EQ(t.ReadoutText(prize), std::to_string(t.slot().GetPrize(t.slot().result)));
         EXPECT_TRUE(t.game->extraBlue->ActiveSelf());
       }},
  };
  // Each row gets a table of its own, so no row depends on what another left behind.
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.from) + " | " + row.event + " | " + row.condition);
    Table t(row.seed.empty() ? 1 : Seed(row.seed), row.setup);
    if (row.reach) row.reach(t);
    // A failed way in would make every later check of the row meaningless, so the test ends here.
    if (::testing::Test::HasFatalFailure()) return;
    const Before b{t.slot().data.hands, t.slot().data.ballCount, t.slot().data.credit,
                   t.BallsOut(),        t.Plays("sndNoCredit"),  t.game->scretchBall};
    row.event_(t);
    EXPECT_EQ(StateOf(t), row.to);
    // The bonus game after an extra drop keeps that drop's panel.
    if (std::string(row.to) != "bonus game" || std::string(row.from) == "main drop") {
      EXPECT_EQ(PanelOf(t), row.panel ? row.panel : panels.at(row.to));
    }
    // Runs after state and panel are compared, because several effects step the table further and
    // would change both.
    if (row.effect) row.effect(t, b);
  }
}

}  // namespace
