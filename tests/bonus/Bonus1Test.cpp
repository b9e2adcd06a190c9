// The bonus game on the real table: the hand-over after a drop, the doors, the reveal and its
// waits frame by frame, card after card, and the way back to the table.
#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "GameCtrlFixture.h"
#include "platform/core/Image.h"
#include "widgets/ResourcesCtrl.h"

namespace {

using namespace table_test;
using Clips = std::vector<std::string>;

constexpr float dt = 0.02f;  // every wait of the reveal is a whole number of these frames
constexpr std::array<Key, 4> doorKey = {Key::Num1, Key::Num2, Key::Num3, Key::Num4};

int Pending(const Slot& s) {
  return static_cast<int>(std::count(s.bonusPrizeFlag.begin(), s.bonusPrizeFlag.end(), 1));
}

// Makes the picks a bonus game would make (door 0; the door does not change what is drawn).
void PickAll(Slot& s) {
  for (std::int32_t c = 0; c < SlotConf::CardCount; ++c)
    if (s.bonusPrizeFlag[c] == 1) s.pickBonus(c, 0);
}

// The first hand's main drop leaves exactly one card with a pick pending.
bool OneBonusAfterTheMainDrop(Slot& s) {
  return Pending(s) == 1;
}

// Buying every extra ball offered, and making each pick as it comes, a drop ends with two cards
// waiting for their picks at once.
bool TwoBonusesAtOneDropEnd(Slot& s) {
  if (Pending(s) >= 2) return true;
  PickAll(s);
  while (s.data.state == SlotState::EXTRA && s.BuyExtra() == 0) {
    if (Pending(s) >= 2) return true;
    PickAll(s);
  }
  return false;
}

struct BonusTable : Table {
  using Table::Table;
  Bonus1& bonus1() { return *parts.bonus1; }
  bool Waiting() { return bonus1().isInBonus && bonus1().buttons->IsLive(); }
  Text& Amount(int k) { return *bonus1().prize->Child(k)->GetComponent<Text>(); }
  Image& Animal(int k) { return *bonus1().animals->Child(k)->GetComponent<Image>(); }
  // Clips started since the last call.
  Clips NewPlays() {
    Clips clips;
    const auto& plays = backend.audio.Plays();
    for (; seen < plays.size(); ++seen) clips.push_back(plays[seen].clip);
    return clips;
  }
  std::size_t seen = 0;
};

// The reveal of door `door`, frame by frame from the frame of the pick (frames of 0.02 s):
//   0        the click; all four amounts at scale 0.6, the picked one opaque, the rest at 0.3
//   10       0.2 s later: the door sound; the picked amount grows 0.05 a frame ...
//   23       ... up to 1.25
//   24       the top-prize or the other sound
//   74-169   after 1.0 s, the blink: 0.95 and 0.7 green in turn, 0.1 s each
//   174      back to 0.95 green for 1.5 s
//   249      4.98 s after the pick: the panel closes and the table goes on
float ScaleAt(int f) {
  return f < 10 ? 0.6f : 0.6f + 0.05f * static_cast<float>(std::min(f, 23) - 10);
}
float GreenAt(int f) {
  if (f < 74 || f >= 174) return 0.95f;
  return (f - 74) / 5 % 2 == 0 ? 0.95f : 0.7f;
}

}  // namespace

// For each door in turn (the same hand: the amounts are drawn at the pick, whatever the door):
// the 2.1 s hand-over, the amounts of a bet of 3, the reveal's waits frame by frame with the
// sound for the top prize or another, and the cards' prizes with the bonus added afterwards.
TEST(Bonus1Test, RevealFrameByFrameForEachDoor) {
  const TableSetup setup{.bet = 3};
  const std::uint64_t seed = FindSeed(OneBonusAfterTheMainDrop, setup);
  ASSERT_NE(seed, 0u);
  for (int door = 0; door < 4; ++door) {
    SCOPED_TRACE("door " + std::to_string(door));
    BonusTable t(seed, setup);
    t.Press(Key::Space);
    ASSERT_EQ(Pending(t.slot()), 1);
    const int card = static_cast<int>(
        std::find(t.slot().bonusPrizeFlag.begin(), t.slot().bonusPrizeFlag.end(), 1) -
        t.slot().bonusPrizeFlag.begin());

    // Drop end is the last ball's arrival; the doors open 2.1 s later, the table still dropping.
    BingoBall& last = *t.game->ball[32];
    ASSERT_TRUE(t.StepUntil([&] { return bool(last.onBallStop); }, 60, dt));
    ASSERT_TRUE(t.StepUntil([&] { return !last.onBallStop; }, 60, dt));
    t.Step(104, dt);
    EXPECT_FALSE(t.bonus1().isInBonus);
    t.Step(1, dt);
    ASSERT_TRUE(t.Waiting());
    EXPECT_TRUE(t.game->ballDropping);
    EXPECT_FALSE(t.bonus1().prize->ActiveSelf());

    t.NewPlays();
    t.Press(doorKey[door]);
    EXPECT_EQ(t.NewPlays(), (Clips{"sndMenuButton"}));
    EXPECT_EQ(t.slot().bonusPrizeFlag[card], 2);
    std::vector<int> amounts;
    for (int k = 0; k < 4; ++k) {
      amounts.push_back(std::stoi(t.Amount(k).text));
      EXPECT_FLOAT_EQ(t.Amount(k).color.a, k == door ? 1.0f : 0.3f) << k;
      EXPECT_FLOAT_EQ(t.Amount(k).Owner()->scale.x, 0.6f) << k;
    }
    std::sort(amounts.begin(), amounts.end());
    EXPECT_EQ(amounts, (std::vector<int>{1200, 1800, 2400, 3600}));
    EXPECT_FALSE(t.bonus1().buttons->ActiveSelf());
    const bool top = std::stoi(t.Amount(door).text) == 3600;

    const Text& picked = t.Amount(door);
    for (int f = 1; f <= 249; ++f) {
      if (f == 30) t.backend.events.KeyDown(doorKey[(door + 1) % 4]);  // the doors are gone
      t.Step(1, dt);
      SCOPED_TRACE("frame " + std::to_string(f));
      if (f == 249) break;
      Clips expected;
      if (f == 10) expected = {"sndBonusDoor"};
      if (f == 24) expected = {top ? "sndBonusBig" : "sndBonusMed"};
      ASSERT_EQ(t.NewPlays(), expected);
      ASSERT_NEAR(picked.Owner()->scale.x, ScaleAt(f), 1e-5);
      ASSERT_FLOAT_EQ(picked.color.g, GreenAt(f));
      ASSERT_TRUE(t.bonus1().isInBonus);
      ASSERT_TRUE(t.bonus1().bonus->ActiveSelf());
    }
    EXPECT_FALSE(t.bonus1().isInBonus);
    EXPECT_FALSE(t.bonus1().bonus->ActiveSelf());

    // Back at the table: the card shows its hand prize with the bonus, the readout the total.
    const std::uint32_t withBonus = t.slot().GetPrizeCard(card, t.slot().result);
    EXPECT_EQ(withBonus, t.slot().result.cards[card].prize +
                             static_cast<std::uint32_t>(std::stoi(t.Amount(door).text)));
    EXPECT_EQ(t.game->bingoCards[card]->txtPrizeValue->text, std::to_string(withBonus));
    EXPECT_EQ(t.ReadoutText(prize), std::to_string(t.slot().GetPrize(t.slot().result)));
    EXPECT_FALSE(t.slot().bonus);
  }
}

// Before the pick the animals tick every 0.7 s and the bonus heartbeat sounds on every second
// tick, from the first; after it the heartbeat stops and the animals go on. Each animal shows
// its other frame one tick in eight.
TEST(Bonus1Test, AnimalsAndHeartbeat) {
  const std::uint64_t seed = FindSeed(OneBonusAfterTheMainDrop);
  ASSERT_NE(seed, 0u);
  BonusTable t(seed);
  // Pictures with names, to tell the animals' frames apart.
  for (int i = 1; i <= 10; ++i)
    t.backend.resources.Add(ResourcesCtrl::ResourceName("anim_", i, true));
  t.game->resources->loaded = false;
  t.game->resources->LoadAll();

  t.Press(Key::Space);
  ASSERT_TRUE(t.StepUntil([&] { return t.Waiting(); }, 60, dt));
  std::array<int, 4> mainFrame{};
  std::vector<int> shown;
  for (int k = 0; k < 4; ++k) {
    mainFrame[k] = std::stoi(t.Animal(k).sprite.name.substr(5)) - 1;
    shown.push_back(mainFrame[k]);
  }
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (std::vector<int>{0, 2, 6, 8}));  // animals 0, 1, 3 and 4

  // Frames of 0.25 s: a tick every third frame (0.75 s > 0.7 s).
  t.NewPlays();
  auto heartbeats = [&] {
    const Clips plays = t.NewPlays();
    return std::count(plays.begin(), plays.end(), "sndHeart2");
  };
  for (int tick = 1; tick <= 14; ++tick) {
    SCOPED_TRACE("tick " + std::to_string(tick));
    if (tick == 9) {  // the pick, between two ticks
      t.Press(Key::Num1);
      t.NewPlays();
    }
    t.Step(2, 0.25f);
    EXPECT_EQ(heartbeats(), 0);
    t.Step(1, 0.25f);
    const int frameCount = 10 + tick;
    const bool beat = tick < 9 && frameCount % 2 == 1;
    EXPECT_EQ(heartbeats(), beat ? 1 : 0);
    for (int k = 0; k < 4; ++k) {
      const int alt = (13 * k + frameCount) % 8 == 0 ? 1 : 0;
      EXPECT_EQ(t.Animal(k).sprite.name,
                ResourcesCtrl::ResourceName("anim_", mainFrame[k] + alt + 1, true))
          << k;
    }
  }
}

// Two cards waiting at one drop end: the lower card first; when its reveal ends the second
// game opens in the same frame with sndBonusAgain, its doors closed again, each naming its card;
// after it the cards show their prizes with the bonus added. The animals never draw from the
// engine: after both games the engine stands exactly where a bare engine making the same picks
// stands.
TEST(Bonus1Test, TwoCardsOneAfterTheOther) {
  const std::uint64_t seed = FindSeed(TwoBonusesAtOneDropEnd);
  ASSERT_NE(seed, 0u);
  BareEngine twin(seed, {});
  ASSERT_EQ(twin.slot.Play(), 0);
  ASSERT_TRUE(TwoBonusesAtOneDropEnd(twin.slot));

  BonusTable t(seed);
  t.Press(Key::Space);
  // Extra balls are bought (and scratched) and single picks made, as the search did, until
  // two cards wait.
  GameCtrl& g = *t.game;
  auto offer = [&] {
    return !g.ballDropping && !g.soundPlaying && !g.jackpotPaying && !g.prizePaying;
  };
  auto covered = [&] {  // the extra ball waits under its scratch cover
    return g.ballDropping && g.scretchBall >= 0;
  };
  for (;;) {
    ASSERT_TRUE(t.StepUntil([&] { return t.Waiting() || covered() || offer(); }, 120, dt));
    if (t.Waiting() && Pending(t.slot()) >= 2) break;
    ASSERT_TRUE(t.Waiting() || covered() || t.slot().data.state == SlotState::EXTRA);
    t.Press(t.Waiting() ? Key::Num1 : Key::Enter);
  }
  std::vector<int> cards;
  for (int c = 0; c < SlotConf::CardCount; ++c)
    if (t.slot().bonusPrizeFlag[c] == 1) cards.push_back(c);
  ASSERT_EQ(cards.size(), 2u);
  // The panel names the card whose pick it is.
  EXPECT_EQ(t.bonus1().txtCard->text, "CARD " + std::to_string(cards[0] + 1));

  t.Press(Key::Num2);
  EXPECT_EQ(t.slot().bonusPrizeFlag[cards[0]], 2);  // the lower card first
  EXPECT_EQ(t.slot().bonusPrizeFlag[cards[1]], 1);
  EXPECT_TRUE(t.slot().bonus);
  t.Step(248, dt);
  t.NewPlays();
  EXPECT_TRUE(t.bonus1().prize->ActiveSelf());
  t.Step(1, dt);  // 4.98 s: the first game ends and the second opens at once
  EXPECT_EQ(t.NewPlays(), (Clips{"sndBonusAgain"}));
  EXPECT_TRUE(t.Waiting());
  EXPECT_TRUE(t.bonus1().bonus->ActiveSelf());
  EXPECT_FALSE(t.bonus1().prize->ActiveSelf());
  EXPECT_EQ(t.bonus1().txtCard->text, "CARD " + std::to_string(cards[1] + 1));

  t.Press(Key::Num3);
  EXPECT_EQ(t.slot().bonusPrizeFlag[cards[1]], 2);
  t.Step(249, dt);
  EXPECT_FALSE(t.bonus1().isInBonus);
  EXPECT_FALSE(t.slot().bonus);
  for (int c = 0; c < t.slot().data.cardOpen; ++c) {
    const std::uint32_t p = t.slot().GetPrizeCard(c, t.slot().result);
    if (p != 0) {
      EXPECT_EQ(t.game->bingoCards[c]->txtPrizeValue->text, std::to_string(p)) << c;
    }
  }
  // The hand's prize, bonuses included, is what the count-up moves into the credit readout.
  EXPECT_EQ(std::stoi(t.ReadoutText(prize)) + std::stoi(t.ReadoutText(credit)),
            t.slot().data.credit);

  // The bare engine makes the same picks; the two engines then deal the same next hand.
  ASSERT_EQ(twin.slot.pickBonus(cards[0], 1), 0);
  ASSERT_EQ(twin.slot.pickBonus(cards[1], 2), 0);
  ASSERT_TRUE(t.Settle());
  if (t.slot().data.state == SlotState::EXTRA) {
    t.Press(Key::Space);
    twin.slot.StopExtra();
    ASSERT_TRUE(t.Settle());
  }
  EXPECT_EQ(t.slot().bonusPrizeChoose, twin.slot.bonusPrizeChoose);
  EXPECT_EQ(t.slot().data.credit, twin.slot.data.credit);
  t.Press(Key::Space);
  ASSERT_EQ(twin.slot.Play(), 0);
  EXPECT_EQ(t.slot().data.balls, twin.slot.data.balls);
}

// The engine's bonus flag can stand with no pick pending (the payout simulator never picks):
// the drop then ends as usual instead of waiting for a bonus game that cannot open.
TEST(Bonus1Test, AStaleBonusFlagDoesNotHoldTheTable) {
  const std::uint64_t seed = FindSeed([](Slot& s) { return Pending(s) == 0; });
  BonusTable t(seed);
  t.slot().bonus = true;
  t.Press(Key::Space);
  ASSERT_TRUE(t.Settle());
  EXPECT_FALSE(t.slot().bonus);
  EXPECT_FALSE(t.bonus1().bonus->ActiveSelf());
  const Clips plays = t.NewPlays();
  EXPECT_EQ(std::count(plays.begin(), plays.end(), "sndHeart2"), 0);
}

// A pick the engine refuses while the doors wait closes the panel, takes nothing from the
// engine and does not leave the table waiting: a card still waiting for its pick gets its game
// again, with none left the drop ends.
TEST(Bonus1Test, ARefusedPickClosesThePanelAndTheTableGoesOn) {
  struct Case {
    const char* what;
    std::function<void(Slot&)> before;  // what happens to the engine under the open panel
    std::int32_t door;
    bool openAgain;
  } const cases[] = {
      {"a door that does not exist", [](Slot&) {}, 4, true},
      {"the pick gone from under the panel (the engine played on meanwhile)",
       [](Slot& s) {
         s.bonusPrizeFlag.fill(0);
         s.bonus = false;
       },
       0, false},
  };
  const std::uint64_t seed = FindSeed(OneBonusAfterTheMainDrop);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BonusTable t(seed);
    t.Press(Key::Space);
    ASSERT_TRUE(t.StepUntil([&] { return t.Waiting(); }, 60, dt));
    c.before(t.slot());
    const auto flags = t.slot().bonusPrizeFlag;
    const auto choose = t.slot().bonusPrizeChoose;
    t.NewPlays();
    t.bonus1().OnBonusClick(c.door);
    EXPECT_EQ(t.slot().bonusPrizeFlag, flags);
    EXPECT_EQ(t.slot().bonusPrizeChoose, choose);
    for (const std::string& clip : t.NewPlays())  // no click, no reveal
      EXPECT_TRUE(clip != "sndMenuButton" && !clip.starts_with("sndBonus")) << clip;
    EXPECT_EQ(t.Waiting(), c.openAgain);
    EXPECT_EQ(t.game->ballDropping, c.openAgain);
    if (c.openAgain) {
      // The same card's pick goes through now, and the hand goes on after its reveal.
      t.Press(doorKey[1]);
      EXPECT_EQ(Pending(t.slot()), 0);
    }
    EXPECT_TRUE(t.Settle());
    EXPECT_FALSE(t.bonus1().isInBonus);
  }
}

TEST(BonusScreen, TheTitleStaysOnItsPlateInEveryLanguageFromItsFirstFrame) {
  const std::uint64_t seed = FindSeed(OneBonusAfterTheMainDrop);
  for (const char* lang : {"en", "pt", "es"}) {
    SCOPED_TRACE(lang);
    BonusTable t(seed, {.language = lang});
    t.Press(Key::Space);
    ASSERT_TRUE(t.StepUntil([&] { return t.bonus1().bonus->IsLive(); }, 120, dt));
    const Node& title = *t.bonus1().bonus->Child(0);
    const Text& text = *title.GetComponent<Text>();
    const Vec2 need = t.backend.text.Measure(text.text, static_cast<float>(text.fontSize), true);
    EXPECT_EQ(text.text.find('|'), std::string::npos) << text.text;
    EXPECT_LE(need.x * title.scale.x, title.size.x + 0.01f) << text.text;
    EXPECT_LE(need.y * title.scale.y, title.size.y + 0.01f) << text.text;
  }
}
