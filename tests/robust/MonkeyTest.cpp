// The monkey: its checks hold on the game as it is played and name each broken rule, and the
// program played by it for some thousands of steps keeps every rule.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "AppFixture.h"
#include "ProgramUnderTest.h"
#include "SqliteFile.h"
#include "bonus/Bonus1.h"
#include "devrun/MonkeyChecks.h"

namespace {

using app_test::AppFixture;
using app_test::AppSetup;
namespace fs = std::filesystem;

Sequence Idle() {
  co_await Wait(1000);
}

TEST(MonkeyChecks, HoldWhileTheGameIsPlayedAndNameEachBrokenRule) {
  {
    AppFixture f(3, {.ads = AppSetup::Ads::local});
    MonkeyChecks checks(*f.app, f.parts);
    EXPECT_EQ(checks.Check(), "") << "on the menu";
    for (int hand = 0; hand < 3; ++hand) {
      f.PlayHand();
      EXPECT_EQ(checks.Check(), "") << "after hand " << hand;
      if (f.slot().data.state == SlotState::EXTRA) {
        f.game->OnClickPlay(true);  // CANCEL: paid, then counted up
        ASSERT_TRUE(f.Settle());
        EXPECT_EQ(checks.Check(), "");
      }
    }
    // Credits given off the table show at its next readout step, and not before.
    f.slot().AddRewardCredit();
    EXPECT_EQ(checks.Check(), "");
    f.game->OnClickBet();
    EXPECT_EQ(f.TableCredit(), std::to_string(f.slot().data.credit));
    EXPECT_EQ(checks.Check(), "");
  }

  struct Case {
    const char* what;
    std::function<void(AppFixture&)> breakIt;
    const char* says;
  };
  const Case cases[] = {
      {"credit from nowhere", [](AppFixture& f) { f.slot().data.credit += 5; }, "the credit is "},
      {"the prize counted up in a drop",
       [](AppFixture& f) { f.game->prizePaying = f.game->ballDropping = true; },
       "the prize count-up runs outside the betting state"},
      {"a scratch cover with no ball", [](AppFixture& f) { f.game->scretchBall = 2; },
       "the scratch cover is on"},
      {"a bonus game after its drop", [](AppFixture& f) { f.parts.table.bonus1->isInBonus = true; },
       "the bonus game is open after its drop has ended"},
      {"an extra offer with no extra ball",
       [](AppFixture& f) {
         f.slot().data.state = SlotState::EXTRA;
         f.slot().data.ballCount = 20;
       },
       "20 balls out in the engine state EXTRA"},
      {"a readout left behind",
       [](AppFixture& f) { f.game->credit->text = std::to_string(f.slot().data.credit - 7); },
       "the credit readout shows"},
      {"two screens", [](AppFixture& f) { f.main->screenHelp->SetActive(true); },
       "2 screens shown at once"},
      {"auto play on the menu",
       [](AppFixture& f) {
         f.main->OnClickMainMenu(false);
         f.game->autoGame = true;
       },
       "auto play is on while the table is not shown"},
      {"sequences piling up",
       [](AppFixture& f) {
         for (int i = 0; i < 17; ++i) f.app->Start(Idle());
       },
       "timed sequences running, more than 16"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AppFixture f(3, {.ads = AppSetup::Ads::local});
    MonkeyChecks checks(*f.app, f.parts);
    f.PlayHand();
    if (f.slot().data.state == SlotState::EXTRA) {
      f.game->OnClickPlay(true);
      ASSERT_TRUE(f.Settle());
    }
    ASSERT_EQ(checks.Check(), "");
    c.breakIt(f);
    EXPECT_NE(checks.Check().find(c.says), std::string::npos) << checks.Check();
  }
}

// Thousands of random steps on every screen there is: hands are played and every rule holds.
TEST(Monkey, PlaysTheWholeGameAndEveryRuleHolds) {
  TempFolder folder;
  const ProgramOutcome run =
      RunProgram(folder, {"--headless", "--monkey", "10000", "--seed", "5", "--dump-state"});
  EXPECT_EQ(run.status, 0) << run.err;
  const auto summary = run.Complaints("monkey: seed 5: 10000 steps, ");
  ASSERT_EQ(summary.size(), 1u) << run.err;
  EXPECT_NE(summary[0].find("every check held"), std::string::npos);
  EXPECT_EQ(summary[0].find(" 0 hands"), std::string::npos) << summary[0];
  EXPECT_FALSE(run.Complaints("Buy ").empty()) << "the credit screen was played too";
  EXPECT_FALSE(run.Complaints("Show").empty());
}

// A store at the top of the credit: wins past it are cut by the engine, and the monkey's credit
// identity counts the cut (it failed at step 3910 of seed 4).
TEST(Monkey, EveryRuleHoldsWithTheCreditAtItsLimit) {
  TempFolder folder;
  const fs::path data = folder / "data";
  fs::create_directories(data);
  RunSql(data / "prefs.sqlite3",
         "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
         "INSERT INTO prefs VALUES ('PCREDIT', 2147483647), ('PLASTDAILY', 0), "
         "('PJACKPOT1', 40000000);");
  const ProgramOutcome run = RunProgram(
      folder, {"--headless", "--monkey", "5000", "--seed", "4", "--data-dir", data.string()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.Complaints("every check held").size(), 1u) << run.err;
}

}  // namespace
