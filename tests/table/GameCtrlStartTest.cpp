// The table at start-up: readouts, panel, speed, jackpot text, bet and open cards.
#include "GameCtrlFixture.h"

namespace {

using namespace table_test;

TEST(TableStart, ReadoutsPanelAndIndicatorsOfAFreshStart) {
  Table t(1);
  EXPECT_EQ(t.ReadoutText(credit), "10000");
  EXPECT_EQ(t.ReadoutText(totalBet), "6");
  EXPECT_EQ(t.ReadoutText(prize), "0");
  EXPECT_EQ(t.ReadoutText(jackpot), "4,000.00");
  EXPECT_EQ(t.ReadoutText(ballCount), "0");
  EXPECT_EQ(t.ReadoutText(goodTotal), "");
  EXPECT_EQ(t.Label(btPlay), "PLAY");
  EXPECT_EQ(t.Label(btExtra), "TURBO");
  EXPECT_EQ(t.Label(btCards), "OPEN\nCARDS");
  for (Panel b : {btBet, btCards, btNumbers, btExtra, btPlay})
    EXPECT_TRUE(t.PanelButton(b).interactable) << b;
  EXPECT_EQ(t.game->speedValue, 10);
  EXPECT_FLOAT_EQ(t.game->speed->position.y, -75.5f);
  EXPECT_FALSE(t.game->autoGame);
  EXPECT_FLOAT_EQ(t.game->txtAutoGame->color.a, 0.2f);
  EXPECT_FALSE(t.game->objHeart->ActiveSelf());
  EXPECT_FALSE(t.game->extraBlue->ActiveSelf());
  EXPECT_FALSE(t.game->freeExtra->ActiveSelf());
  EXPECT_FALSE(t.game->jackpotWin->ActiveSelf());
  // The 44 balls made from the template wait off the screen.
  for (std::size_t i = 1; i < t.game->ball.size(); ++i)
    EXPECT_FLOAT_EQ(t.game->ball[i]->Owner()->position.x, 1200) << i;
}

TEST(TableStart, LabelsFollowTheDeviceLanguage) {
  Table pt(1, {.language = "pt"});
  EXPECT_EQ(pt.Label(btPlay), "JOGAR");
  EXPECT_EQ(pt.Label(btNumbers), "MUDAR\nNÚMEROS");
  EXPECT_EQ(pt.ReadoutText(jackpot), "4,000,00");
}

TEST(TableStart, JackpotReadout) {
  struct Case {
    std::uint32_t jackpot1;
    std::string language;
    const char* text;
  } const cases[] = {
      {40000000, "en", "4,000.00"},   {40000000, "pt", "4,000,00"}, {40000000, "es", "4,000,00"},
      {123456789, "en", "12,345.67"}, {1234567, "en", "123.45"},    {400000000, "en", "40,000.00"},
      {9999999, "en", "999.99"},      {10000000, "en", "1,000.00"},
  };
  Table t(1);
  for (const Case& c : cases) {
    t.backend.language.Set(c.language);
    t.slot().data.jackpot1 = c.jackpot1;
    GameCtrlProbe::UpdateDisplay(*t.game);
    EXPECT_EQ(t.ReadoutText(jackpot), c.text) << c.jackpot1 << " " << c.language;
  }
}

TEST(TableStart, SpeedStepsUpAndWrapsWithTheIndicator) {
  Table t(1);
  GameCtrlProbe::SetSpeed(*t.game, 20);
  EXPECT_FLOAT_EQ(t.game->speed->position.y, 0);
  GameCtrlProbe::SetSpeed(*t.game, 21);
  EXPECT_EQ(t.game->speedValue, 0);
  EXPECT_FLOAT_EQ(t.game->speed->position.y, -151);
  // The S key is the speed button: ten presses from 0 give 10, eleven more wrap to 0.
  for (int i = 0; i < 10; ++i) t.Press(Key::S);
  EXPECT_EQ(t.game->speedValue, 10);
  for (int i = 0; i < 11; ++i) t.Press(Key::S);
  EXPECT_EQ(t.game->speedValue, 0);
  EXPECT_EQ(t.Plays("sndCardNum"), 21);
}

TEST(TableStart, BetAndOpenCardsStepAndRedrawEveryCard) {
  Table t(1);
  // B steps the bet 1 to 10 and back to 1; every card view takes the bet's colour.
  for (int bet = 2; bet <= 11; ++bet) {
    t.Press(Key::B);
    const int expected = bet > 10 ? 1 : bet;
    EXPECT_EQ(t.slot().data.bet, expected);
    EXPECT_EQ(t.ReadoutText(totalBet), std::to_string(6 * expected));
    for (BingoCard* card : t.game->bingoCards)
      EXPECT_EQ(card->txtBetValue->text, std::to_string(expected));
  }
  // O steps the open cards 1 to 6; closed cards are hidden.
  for (int step = 0; step < 3; ++step) t.Press(Key::O);  // 6 -> 1 -> 2 -> 3
  EXPECT_EQ(t.slot().data.cardOpen, 3);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(t.game->bingoCards[i]->Owner()->ActiveSelf(), i < 3) << i;
  for (int bet = 0; bet < 6; ++bet) t.Press(Key::B);  // bet 7
  EXPECT_EQ(t.ReadoutText(totalBet), "21");
  // N deals new numbers on all six cards.
  const auto before = t.slot().data.card;
  t.Press(Key::N);
  EXPECT_NE(t.slot().data.card[0].numbers, before[0].numbers);
  EXPECT_EQ(t.game->bingoCards[0]->cellTxtNum[0]->text,
            std::to_string(t.slot().data.card[0].numbers[0]));
}

}  // namespace
