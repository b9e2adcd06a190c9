// The menu controller on the whole application: start-up, every screen switch with its banner,
// interstitial, click and auto-play calls, the table's guards, the credit screen's labels, free
// credits, the rewarded video, the buy buttons, the web pages, and the quit that settles a hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "bonus/Bonus1.h"
#include "platform/core/Button.h"
#include "platform/core/Node.h"
#include "platform/core/Text.h"

namespace {

using namespace app_test;

// Start-up is checked in two halves: what the menu shows from the store before any input, then
// what the first tap on play sets going. The store is handed to the fixture by pointer, so it must
// be filled before the fixture is built.
TEST(MainCtrlStart, OpensOnTheMenuWithTheSavedGameAndTheAdsRequested) {
  MemoryPrefs saved;
  // The jackpot is stored in units 10,000 times finer than the menu shows: 50'000'000 reads as
  // "5,000.00". The credit is shown as stored.
  saved.Write({{"PCREDIT", 1234}, {"PJACKPOT1", 50'000'000}, {"PLASTDAILY", 0}});
  AppFixture a(1, {}, &saved);
  EXPECT_EQ(a.Screen(), "menu");
  EXPECT_TRUE(a.backend.ads.BannerShown());
  EXPECT_EQ(a.Clicks(), 0);
  EXPECT_FALSE(a.game->autoGame);
  EXPECT_EQ(a.parts.menu.readouts->credit->text, "1234");
  EXPECT_EQ(a.parts.menu.readouts->jackpot->text, "5,000.00");
  // Exactly one create call per unit: a second request at start-up would fail this as surely as a
  // missing one.
  for (const char* unit :
       {"banner create bingo-cascade-banner", "interstitial create bingo-cascade-interstitial",
        "rewarded create bingo-cascade-rewarded"})
    EXPECT_EQ(a.AdCalls(unit), 1) << unit;
  // The table has not started: it starts the first time it is shown.
  EXPECT_FALSE(a.game->Started());
  a.Tap(a.parts.menu.play);
  EXPECT_EQ(a.Screen(), "table");
  EXPECT_TRUE(a.game->Started());
  EXPECT_EQ(a.TableCredit(), "1234");
}

TEST(MainCtrlStart, TheVersionBadgeLeansTwoStepsOneWayAndThreeTheOther) {
  AppFixture a;
  std::vector<float> leans;
  // Ten samples cover the five-step cycle twice. Within one cycle the first and fifth lean are -8,
  // so the two steps leaning that way are neighbours only across the wrap, at samples 5 and 6. One
  // cycle alone would not show them together.
  for (int step = 0; step < 10; ++step) {
    a.backend.StepFor(*a.app, 0.81f, 0.27f);
    leans.push_back(a.parts.menu.version->rotation);
  }
  // Steps 1 to 5 of the badge, twice over.
  EXPECT_EQ(leans, (std::vector<float>{-8, 8, 8, 8, -8, -8, 8, 8, 8, -8}));
}

// ---------------------------------------------------------------------------------------------
// Screen switches

struct Switch {
  // Names the row in a failure message, through SCOPED_TRACE.
  const char* name;
  const char* from;                          // the screen the switch starts on
  std::function<void(AppFixture&)> prepare;  // after reaching it, before counting
  // The one call under test. The counters are read just before it, so whatever `from` and
  // `prepare` caused is left out of the expected numbers.
  std::function<void(MainCtrl&)> operation;
  const char* to;
  // Whether the banner must be up after the switch. In the rows below it is false exactly where
  // the switch ends on the table.
  bool banner;
  int interstitials;  // shows asked of the SDK
  // Click sounds the operation itself adds. Leaving help that was opened from the table adds two,
  // the other clicking rows one.
  int clicks;
};

// Brings a freshly started application to a screen by calling the controller, not by tapping.
// "menu" matches no branch and just runs a frame, since the application opens there. "help" and
// "helpFromTable" end on the same screen but differ in where leaving help leads, which depends on
// how it was opened.
void Reach(AppFixture& a, const std::string& screen) {
  if (screen == "table") a.main->OnClickMainGame();
  if (screen == "help") a.main->OnClickHelp(true);
  if (screen == "helpFromTable") {
    a.main->OnClickMainGame();
    // The table gets a frame of its own before help is opened over it.
    a.Step();
    a.main->OnClickHelp(false);
  }
  if (screen == "credit") a.main->OnClickMoreCredit();
  a.Step();
}

// Sets the counter of hands since the last interstitial directly, so that a test can stand on
// either side of the threshold without playing hands.
void CountHands(AppFixture& a, int hands) {
  a.parts.admob->handsPlayedSinceInterstitial = hands;
}

// Each row runs on a fresh application, so no hand count, clock or loaded advertisement carries
// over. Two limits are tested from both sides: leaving the table shows an interstitial at 4
// counted hands but not at 3, and leaving the credit screen shows one after 19 s but not after 18.
// The clock is moved in `prepare`, after the credit screen has opened, because time passed before
// that would not be time spent on the screen.
TEST(MainCtrlSwitch, EveryOperationShowsItsScreenWithItsBannerAndInterstitial) {
  const auto none = [](AppFixture&) {};
  const std::vector<Switch> rows = {
      {"menu without a click", "table", none, [](MainCtrl& m) { m.OnClickMainMenu(false); }, "menu",
       true, 0, 0},
      {"menu with a click", "credit", none, [](MainCtrl& m) { m.OnClickMainMenu(true); }, "menu",
       true, 0, 1},
      {"from the table, 3 hands counted", "table", [](AppFixture& a) { CountHands(a, 3); },
       [](MainCtrl& m) { m.OnClickMainMenuFromGame(); }, "menu", true, 0, 1},
      {"from the table, 4 hands counted", "table", [](AppFixture& a) { CountHands(a, 4); },
       [](MainCtrl& m) { m.OnClickMainMenuFromGame(); }, "menu", true, 1, 1},
      {"from the credit screen after 18 s", "credit",
       [](AppFixture& a) { a.backend.clock.Advance(18); },
       [](MainCtrl& m) { m.OnClickMainMenuFromCredit(); }, "menu", true, 0, 1},
      {"from the credit screen after 19 s", "credit",
       [](AppFixture& a) { a.backend.clock.Advance(19); },
       [](MainCtrl& m) { m.OnClickMainMenuFromCredit(); }, "menu", true, 1, 1},
      {"more credit", "menu", none, [](MainCtrl& m) { m.OnClickMoreCredit(); }, "credit", true, 0,
       1},
      {"the table", "menu", none, [](MainCtrl& m) { m.OnClickMainGame(); }, "table", false, 0, 1},
      {"help from the menu", "menu", none, [](MainCtrl& m) { m.OnClickHelp(true); }, "help", true,
       0, 1},
      {"help from the table", "table", none, [](MainCtrl& m) { m.OnClickHelp(false); }, "help",
       true, 0, 1},
      {"out of help opened from the menu", "help", none,
       [](MainCtrl& m) { m.OnClickHelpNextPage(); }, "menu", true, 0, 1},
      {"out of help opened from the table", "helpFromTable", none,
       [](MainCtrl& m) { m.OnClickHelpNextPage(); }, "table", false, 0, 2},
  };
  for (const Switch& row : rows) {
    SCOPED_TRACE(row.name);
    AppFixture a;
    Reach(a, row.from);
    row.prepare(a);
    // Switched on by hand, even for rows that never visit the table, so that the check below
    // proves the operation turned it off and not that it was off all along.
    a.game->autoGame = true;
    const int clicks = a.Clicks();
    const int shows = a.AdCalls("interstitial show");
    row.operation(*a.main);
    a.Step();
    EXPECT_EQ(a.Screen(), row.to);
    EXPECT_EQ(a.backend.ads.BannerShown(), row.banner);
    EXPECT_EQ(a.AdCalls("interstitial show") - shows, row.interstitials);
    EXPECT_EQ(a.Clicks() - clicks, row.clicks);
    EXPECT_FALSE(a.game->autoGame);
    // An interstitial shown on leaving the table must also restart the hand count, or the next
    // exit would show another at once. The credit screen's row goes by time and is not held to
    // this.
    if (row.interstitials > 0 && std::string(row.from) == "table") {
      EXPECT_EQ(a.parts.admob->handsPlayedSinceInterstitial, 0);
    }
  }
}

// With the hand count at the threshold but nothing loaded, leaving the table must not wait: the
// menu is up straight after the call, with no frame run in between, and one new load has been
// asked for.
TEST(MainCtrlSwitch, NoInterstitialLoadedAsksForOneAndSwitchesAtOnce) {
  AppFixture a;
  Reach(a, "table");
  // The one loaded at start-up is shown; the load asked for on its close brings nothing.
  a.backend.ads.fill = false;
  ASSERT_TRUE(a.parts.admob->ShowInterstitial());
  ASSERT_TRUE(a.backend.ads.CloseInterstitial());
  a.Step();
  ASSERT_FALSE(a.parts.admob->HasInterstitial());
  // Four hands make an interstitial due, so the exit really reaches the branch that finds none
  // loaded.
  CountHands(a, 4);
  const int creates = a.AdCalls("interstitial create bingo-cascade-interstitial");
  a.main->OnClickMainMenuFromGame();
  EXPECT_EQ(a.Screen(), "menu");
  EXPECT_EQ(a.AdCalls("interstitial create bingo-cascade-interstitial"), creates + 1);
}

// The seed is chosen for a hand with a prize, since without one there would be no pay-out phase to
// test. The same exits are tried while the balls drop and again while the prize is counted up.
TEST(MainCtrlSwitch, TheTableCannotBeLeftWhileItDropsOrPays) {
  const std::uint64_t seed = FindSeed([](Slot& s) { return s.GetPrize(s.result) > 0; });
  AppFixture a(seed);
  Reach(a, "table");
  a.game->OnClickPlay(true);
  a.Step(5);
  ASSERT_TRUE(a.game->ballDropping);
  const int clicks = a.Clicks();
  // The exits are tried as direct calls and as keys, because the guard has to hold for both ways
  // in.
  a.main->OnClickMainMenuFromGame();
  a.main->OnClickHelp(false);
  a.Press(Key::Escape);
  a.Press(Key::H);
  EXPECT_EQ(a.Screen(), "table");
  EXPECT_EQ(a.Clicks(), clicks);  // not even a click

  // While the prize is counted up, too.
  ASSERT_TRUE(a.StepUntil([&] { return a.game->prizePaying || !a.game->ballDropping; }));
  // A hand that stops at the extra-ball offer pays nothing until the offer is declined, so without
  // this press the wait below would run out. A hand with no offer goes on to pay by itself and
  // skips it.
  if (a.slot().data.state == SlotState::EXTRA) a.game->OnClickPlay(true);  // CANCEL collects
  ASSERT_TRUE(a.StepUntil([&] { return a.game->prizePaying; }));
  a.main->OnClickMainMenuFromGame();
  a.main->OnClickHelp(false);
  EXPECT_EQ(a.Screen(), "table");

  // Help from the menu is never refused; the table is left as it is.
  a.main->OnClickHelp(true);
  // The prize was being paid at the refusals just above, so this shows that the guard applies to
  // help opened from the table (false) and not from the menu (true).
  EXPECT_EQ(a.Screen(), "help");
}

// ---------------------------------------------------------------------------------------------
// The credit screen

TEST(MainCtrlCredit, TheWaitReadsInHoursMinutesAndSeconds) {
  // Hours appear only from 3600 s up and are not padded; minutes and seconds always take two
  // digits. So 3661 = 3600 + 60 + 1 reads "1h01m01s", 3599 drops the hour and reads "59m59s", and
  // 5 keeps its empty minutes as "00m05s".
  const std::vector<std::pair<std::int64_t, std::string>> cases = {
      {43200, "12h00m00s"}, {3661, "1h01m01s"}, {3600, "1h00m00s"}, {3599, "59m59s"}, {5, "00m05s"},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(MainCtrl::WaitText(seconds), text);
}

// What the two offers on the credit screen say and whether their buttons can be pressed, taken
// together because the tests expect text and state to change as one.
struct Labels {
  std::string free;
  bool freeOn;
  std::string video;
  bool videoOn;
};

// Takes copies of the texts as they stand and refreshes nothing. After changing the credit or the
// clock, a test must let more than a second of frames pass before reading. The values are listed
// in the order of the fields of Labels.
Labels Read(const AppFixture& a) {
  const CreditScene::Parts& c = a.parts.credit;
  return {c.freeText->text, c.free->interactable, c.videoText->text, c.video->interactable};
}

// The limit is strict: with 5000 credits both offers are off, with 4999 both are on. The texts are
// compared whole, line breaks included, so a change of wording or of the free amount must be made
// here for all three languages.
TEST(MainCtrlCredit, TheOffersAtTheLimitAndJustBelowItInEachLanguage) {
  struct Case {
    std::string language;
    std::int32_t credit;
    Labels labels;
  };
  const std::vector<Case> cases = {
      {"en", 5000, {"ONLY WHEN LESS\nTHAN 5000", false, "ONLY WHEN LESS\nTHAN 5000", false}},
      {"en", 4999, {"TAKE 5000\nFREE CREDITS", true, "WATCH A VIDEO FOR\n5000 FREE CREDITS", true}},
      {"pt",
       5000,
       {"SOMENTE QUANDO\nMENOR QUE 5000", false, "SOMENTE QUANDO\nMENOR QUE 5000", false}},
      {"pt",
       4999,
       {"PEGUE 5000\nCRÉDITOS GRÁTIS", true, "ASSISTA UM VÍDEO PARA\n5000 CRÉDITOS GRÁTIS", true}},
      {"es", 5000, {"SOLO CUANDO\nMENOS QUE 5000", false, "SOLO CUANDO\nMENOS QUE 5000", false}},
      {"es",
       4999,
       {"TOMAR 5000\nCRÉDITOS GRATIS", true, "VER UN VIDEO PARA\n5000 CRÉDITOS GRATIS", true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language + " " + std::to_string(c.credit));
    AppFixture a(1, {.credit = c.credit, .language = c.language});
    a.Step();  // the rewarded video's load completes
    Reach(a, "credit");
    const Labels l = Read(a);
    EXPECT_EQ(l.free, c.labels.free);
    EXPECT_EQ(l.freeOn, c.labels.freeOn);
    EXPECT_EQ(l.video, c.labels.video);
    EXPECT_EQ(l.videoOn, c.labels.videoOn);
    EXPECT_EQ(a.parts.credit.credit->text, std::to_string(c.credit));
  }
}

TEST(MainCtrlCredit, NoVideoLoadedSaysSoInTheTwoPartsItHas) {
  // The text has an English and a Spanish part only: a Portuguese device gets the second.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"en", "NO VIDEO\nAVAILABLE"},
      {"pt", "NO HAY VÍDEO\nDISPONIBLE"},
      {"es", "NO VIDEO\nAVAILABLE"}};
  for (const auto& [language, text] : cases) {
    AppFixture a(1, {.credit = 100, .language = language});
    // Must come before the request below, so that this load comes back empty. The credit of 100 is
    // under the limit, which leaves the missing video as the only reason for the button to be off.
    a.backend.ads.fill = false;
    a.parts.admob->RequestReward();
    Reach(a, "credit");
    EXPECT_EQ(Read(a).video, text) << language;
    EXPECT_FALSE(Read(a).videoOn);
  }
}

TEST(MainCtrlCredit, BuyLabelsAreWrittenWhenTheScreenOpensAndTheOthersEverySecond) {
  AppFixture a(1, {.credit = 100});
  Reach(a, "credit");
  const std::vector<std::string> amounts = {"50000", "100000", "150000", "300000", "500000"};
  for (std::size_t i = 0; i < amounts.size(); ++i)
    EXPECT_EQ(a.parts.credit.buyText[i]->text, "BUY " + amounts[i] + "\nCREDITS");

  // A mark the game would never write. It survives the one-second refresh, which shows that the
  // refresh leaves the buy labels alone, and it is gone once the screen is opened again.
  a.parts.credit.buyText[0]->text = "scribbled";
  a.slot().data.credit = 4000;
  // 0.9 s is short of the refresh and the further 0.2 s takes it past one second, so the readout
  // goes from 100 to 4000 between the two checks.
  a.backend.StepFor(*a.app, 0.9f);
  EXPECT_EQ(a.parts.credit.credit->text, "100");  // not yet a second
  a.backend.StepFor(*a.app, 0.2f);
  EXPECT_EQ(a.parts.credit.credit->text, "4000");
  EXPECT_EQ(a.parts.credit.buyText[0]->text, "scribbled");
  a.main->OnClickMainMenu(false);
  Reach(a, "credit");
  EXPECT_EQ(a.parts.credit.buyText[0]->text, "BUY 50000\nCREDITS");
}

// Follows one grant through its whole wait: 4999 + 5000 = 9999, saved at once, then refused until
// 43200 s have gone by on the clock, then granted again.
TEST(MainCtrlCredit, FreeCreditsOnceAndThenTwelveHoursOfWaiting) {
  AppFixture a(1, {.credit = 4999});
  Reach(a, "credit");
  a.Tap(a.parts.credit.free);
  EXPECT_EQ(a.slot().data.credit, 9999);
  EXPECT_EQ(a.prefs.values.at("PCREDIT"), 9999);

  // Brings the credit back under the limit. At 9999 the offer would be refused for having too
  // much, and the wait would never show.
  a.slot().data.credit = 10;  // spent again at once
  // Running frames refreshes the labels but takes nothing off the wait, which still reads a full
  // twelve hours. The wait moves with the backend's clock, which the test advances by hand.
  a.backend.StepFor(*a.app, 1.1f);
  EXPECT_EQ(Read(a).free, "PLEASE, WAIT\n12h00m00s");
  EXPECT_FALSE(Read(a).freeOn);
  a.main->OnFreeCredits();  // a key or a stale click still finds the wait
  EXPECT_EQ(a.slot().data.credit, 10);

  // Stops 5 s short of the end to check the last stretch of the countdown. The next advance lands
  // exactly on 43200 s, when the offer must already be open: 10 + 5000 = 5010.
  a.backend.clock.Advance(43200 - 5);
  a.backend.StepFor(*a.app, 1.1f);
  EXPECT_EQ(Read(a).free, "PLEASE, WAIT\n00m05s");
  a.backend.clock.Advance(5);
  a.backend.StepFor(*a.app, 1.1f);
  EXPECT_EQ(Read(a).free, "TAKE 5000\nFREE CREDITS");
  a.Tap(a.parts.credit.free);
  EXPECT_EQ(a.slot().data.credit, 5010);
}

// Plays two videos in one session, the first closed early and the second watched to the end. This
// also shows that closing a video loads the next one without the player asking.
TEST(MainCtrlCredit, TheRewardedVideoPaysOnlyWhenWatchedToTheEnd) {
  AppFixture a(1, {.credit = 100});
  a.Step();
  Reach(a, "credit");
  a.Tap(a.parts.credit.video);
  EXPECT_EQ(a.AdCalls("rewarded show"), 1);
  EXPECT_EQ(a.slot().data.credit, 100);  // nothing while it plays
  ASSERT_TRUE(a.backend.ads.FinishRewarded(false));
  a.Step(2);
  EXPECT_EQ(a.slot().data.credit, 100);  // closed early: nothing

  // The next video was asked for on the close; this one is watched to the end.
  a.backend.StepFor(*a.app, 1.1f);
  // The button comes back only with the label refresh, hence the 1.1 s of frames above.
  ASSERT_TRUE(Read(a).videoOn);
  a.Tap(a.parts.credit.video);
  ASSERT_TRUE(a.backend.ads.FinishRewarded(true));
  a.Step(2);
  EXPECT_EQ(a.slot().data.credit, 5100);
  EXPECT_EQ(a.prefs.values.at("PCREDIT"), 5100);
  // The reward lifts the credit to 100 + 5000 = 5100, above the limit, so the refresh must change
  // the readout and also withdraw the offer of another video.
  a.backend.StepFor(*a.app, 1.1f);
  EXPECT_EQ(a.parts.credit.credit->text, "5100");
  EXPECT_EQ(Read(a).video, "ONLY WHEN LESS\nTHAN 5000");

  // Back at the table, the credit readout shows what the video brought.
  a.main->OnClickMainGame();
  a.Step();
  EXPECT_EQ(a.TableCredit(), "5100");
}

TEST(MainCtrlCredit, WithoutALoadedVideoThePressAsksForOne) {
  AppFixture a(1, {.credit = 100});
  a.backend.ads.fill = false;
  a.parts.admob->RequestReward();
  Reach(a, "credit");
  const int creates = a.AdCalls("rewarded create bingo-cascade-rewarded");
  // Called directly because the button is disabled while no video is loaded, and a tap would not
  // reach the handler. The press turns into one new load and no show.
  a.main->OnVideoReward();
  EXPECT_EQ(a.AdCalls("rewarded create bingo-cascade-rewarded"), creates + 1);
  EXPECT_EQ(a.AdCalls("rewarded show"), 0);
}

TEST(MainCtrlCredit, BuyButtonsOnlyWriteTheirLine) {
  AppFixture a(1, {.credit = 100});
  Reach(a, "credit");
  // Buttons are numbered from 0 in the log while the keys count from 1: buy[3] writes "Buy 3" and
  // key 1 writes "Buy 0".
  a.Tap(a.parts.credit.buy[3]);
  a.Press(Key::Num1);
  const auto& lines = a.backend.log.lines;
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Buy 3"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Buy 0"), 1);
  EXPECT_EQ(a.slot().data.credit, 100);
}

// ---------------------------------------------------------------------------------------------
// The web pages

TEST(MainCtrlPages, TheTwoPagesAreSettingsOpenedByTheUrlOpener) {
  {
    // Without settings both buttons lead to the same default page, so it is opened twice.
    AppFixture a;
    a.Tap(a.parts.menu.moreGames);
    a.Tap(a.parts.menu.social);
    EXPECT_EQ(a.backend.urls.opened,
              (std::vector<std::string>{ShellSettings::projectPage, ShellSettings::projectPage}));
  }
  ShellSettings settings;
  ASSERT_EQ(settings.Apply("more-games-url=https://example.org/games"), "");
  ASSERT_EQ(settings.Apply("social-url=https://example.org/us"), "");
  AppFixture a(1, {.settings = settings});
  // These are the menu's own keys: G for more games, F for the social page. The two addresses
  // differ here, so a mix-up of the two would show in the order.
  a.Press(Key::G);
  a.Press(Key::F);
  EXPECT_EQ(a.backend.urls.opened,
            (std::vector<std::string>{"https://example.org/games", "https://example.org/us"}));
  EXPECT_EQ(a.Clicks(), 2);
}

// Apply returns an empty string when it takes a setting and otherwise the reason for refusing it,
// which callers can print as one line.
TEST(ShellSettings, TakesKnownKeysAndRefusesTheRestInOneLine) {
  ShellSettings s;
  EXPECT_EQ(s.Apply("banner-unit=b"), "");
  EXPECT_EQ(s.Apply("interstitial-unit=i"), "");
  // Only the first '=' separates key from value, so a value may contain more of them: this one is
  // stored as "r=2".
  EXPECT_EQ(s.Apply("rewarded-unit=r=2"), "");
  EXPECT_EQ(s.ads.bannerUnit, "b");
  EXPECT_EQ(s.ads.interstitialUnit, "i");
  EXPECT_EQ(s.ads.rewardedUnit, "r=2");
  // In order: an unknown key, a key with no '=', an address of another scheme, an address with a
  // space in it, an empty value and an empty key.
  for (const char* bad : {"colour=red", "social-url", "social-url=ftp://x.org",
                          "more-games-url=https://a b", "banner-unit=", "=x"}) {
    const std::string why = s.Apply(bad);
    EXPECT_FALSE(why.empty()) << bad;
    EXPECT_EQ(why.find('\n'), std::string::npos) << bad;
  }
  // A refused value must leave the setting as it was, here still the default page.
  EXPECT_EQ(s.moreGamesUrl, ShellSettings::projectPage);
}

// ---------------------------------------------------------------------------------------------
// Quitting settles the hand in play

TEST(MainCtrlQuit, AQuitInTheExtraOfferPaysThePrizeAndARestartShowsIt) {
  // Looks for a hand that stops at the extra-ball offer with a prize already won and no bonus
  // game, so that the prize alone is what the quit has to pay.
  const std::uint64_t seed = FindSeed([](Slot& s) {
    return s.data.state == SlotState::EXTRA && s.GetPrize(s.result) > 0 && !s.bonus;
  });
  // Declared outside the block so that it outlives the first application: the second one is built
  // on the same store, as after a restart.
  MemoryPrefs saved;
  std::int32_t expected = 0;
  {
    AppFixture a(seed, {}, &saved);
    a.PlayHand();
    ASSERT_EQ(a.slot().data.state, SlotState::EXTRA);
    // Worked out before the quit, because settling the hand pays the prize into the credit and
    // puts the state back to BET.
    expected = a.slot().data.credit + static_cast<std::int32_t>(a.slot().GetPrize(a.slot().result));
    a.main->OnQuit();
    EXPECT_EQ(a.slot().data.state, SlotState::BET);
    EXPECT_EQ(saved.values.at("PCREDIT"), expected);
  }
  // Starts from a different seed, so the credit on the menu can only match by way of the store.
  AppFixture again(seed + 1, {}, &saved);
  EXPECT_EQ(again.parts.menu.readouts->credit->text, std::to_string(expected));
}

TEST(MainCtrlQuit, AQuitBeforeADoorIsPickedMakesThePickAndPaysIt) {
  // A border in the main balls, with extra balls offered after the bonus game.
  const std::uint64_t seed = FindSeed([](Slot& s) {
    return s.bonus && s.data.state == SlotState::EXTRA && s.result.jackpot1 == 0;
  });
  AppFixture a(seed);
  a.main->OnClickMainGame();
  a.Step();
  // The hand is started directly and stopped as soon as the bonus game is open, so that the quit
  // comes while the doors are still waiting for a pick.
  a.game->OnClickPlay(true);
  ASSERT_TRUE(a.StepUntil([&] { return a.parts.table.bonus1->isInBonus; }));
  // Both are read before the quit, since the quit pays them out. The prize of the main balls and
  // the bonus are still owed at this point.
  const std::int32_t credit = a.slot().data.credit;
  const std::uint32_t before = a.slot().GetPrize(a.slot().result);
  a.main->OnQuit();
  EXPECT_FALSE(a.slot().bonus);
  EXPECT_EQ(a.slot().data.state, SlotState::BET);
  // The bonus is held per card, so the six cards are added up. A sum above zero proves that a door
  // was picked during the quit.
  const std::int32_t bonus = a.slot().bonusPrizeCard[0] + a.slot().bonusPrizeCard[1] +
                             a.slot().bonusPrizeCard[2] + a.slot().bonusPrizeCard[3] +
                             a.slot().bonusPrizeCard[4] + a.slot().bonusPrizeCard[5];
  EXPECT_GT(bonus, 0);
  EXPECT_EQ(a.slot().data.credit, credit + static_cast<std::int32_t>(before) + bonus);
  EXPECT_EQ(a.prefs.values.at("PCREDIT"), a.slot().data.credit);
}

// Covers an application that never opened the table, which keeps its 10000 credits, and one whose
// hand ended in BET with nothing left to settle.
TEST(MainCtrlQuit, AQuitBetweenHandsOrBeforeAnyChangesNothing) {
  AppFixture fresh;
  fresh.main->OnQuit();
  EXPECT_EQ(fresh.slot().data.credit, 10000);

  const std::uint64_t seed =
      FindSeed([](Slot& s) { return s.data.state == SlotState::BET && !s.bonus; });
  AppFixture a(seed);
  a.PlayHand();
  const std::int32_t credit = a.slot().data.credit;
  // Comparing the number of writes is stricter than comparing the credit: a quit that saved the
  // same values again would leave the credit equal but still fail here.
  const int writes = a.prefs.writes;
  a.main->OnQuit();
  EXPECT_EQ(a.slot().data.credit, credit);
  EXPECT_EQ(a.prefs.writes, writes);
}

}  // namespace
