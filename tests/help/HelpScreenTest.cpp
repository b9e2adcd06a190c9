// The help pages: turned one at a time, every label of the menus in all three languages, the
// rules' own figures on the pages, and the return to player they state checked against runs of
// the payout study made now.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "engine/SlotConf.h"
#include "help/HelpPages.h"
#include "help/HelpTexts.h"
#include "platform/core/Button.h"
#include "platform/core/Node.h"
#include "platform/core/Text.h"
#include "study/PayoutStudy.h"
#include "texts/TextLang.h"

namespace {

using namespace app_test;

// Every text under node, depth first, as it is now.
void Texts(const Node& node, std::vector<const Text*>& out) {
  if (const Text* t = node.GetComponent<Text>()) out.push_back(t);
  for (std::size_t i = 0; i < node.ChildCount(); ++i) Texts(*node.Child(i), out);
}

TEST(HelpScreen, PagesTurnOneAtATimeWithTheirButtons) {
  AppFixture a;
  a.main->OnClickHelp(true);
  a.Step();
  HelpPages& pages = *a.parts.help.pages;
  auto live = [&] {
    int n = 0, which = -1;
    for (std::size_t i = 0; i < pages.pages.size(); ++i)
      if (pages.pages[i]->IsLive()) ++n, which = static_cast<int>(i);
    return n == 1 ? which : -1;
  };
  EXPECT_EQ(live(), 0);
  EXPECT_FALSE(a.parts.help.previous->interactable);
  const int clicks = a.Clicks();
  for (int i = 1; i < HelpTexts::pageCount; ++i) {
    a.Tap(a.parts.help.next);
    EXPECT_EQ(live(), i);
  }
  EXPECT_FALSE(a.parts.help.next->interactable);
  a.Tap(a.parts.help.next);  // refused at the last page: no click either
  EXPECT_EQ(live(), HelpTexts::pageCount - 1);
  EXPECT_EQ(a.Clicks() - clicks, HelpTexts::pageCount - 1);
  a.Tap(a.parts.help.previous);
  EXPECT_EQ(live(), HelpTexts::pageCount - 2);
  // The back button at the top leaves from any page.
  a.Tap(a.parts.help.back);
  EXPECT_EQ(a.Screen(), "menu");
}

TEST(HelpScreen, EveryLabelOfTheMenusIsWrittenInAllThreeLanguages) {
  // Built, not yet started: the labels still hold their three-language texts.
  HeadlessBackend backend;
  MemoryPrefs prefs;
  PcgRandom random(1);
  App app(backend.Services());
  GameScene::Parts parts = GameScene::Build(app, random, prefs, {});
  for (Node* screen : {parts.menu.screen, parts.help.screen, parts.credit.screen}) {
    std::vector<const Text*> texts;
    Texts(*screen, texts);
    int translated = 0;
    for (const Text* t : texts) {
      if (t->text.find('|') == std::string::npos) continue;
      ++translated;
      const auto bars = std::count(t->text.begin(), t->text.end(), '|');
      EXPECT_EQ(bars, 2) << screen->name << ": " << t->text;
      for (std::int32_t id = 0; id < 3; ++id)
        EXPECT_FALSE(TextLang::TranslateText(t->text, id).empty()) << t->text;
    }
    EXPECT_GT(translated, 0) << screen->name;
  }
}

TEST(HelpScreen, ThePagesTakeTheirFiguresFromTheRules) {
  EXPECT_EQ(HelpTexts::PrizeCaption(0),
            "FULL CARD\n1500 × BET|CARTELA CHEIA\n1500 × APOSTA"
            "|CARTÓN LLENO\n1500 × APUESTA");
  EXPECT_EQ(TextLang::TranslateText(HelpTexts::PrizeCaption(1), 0), "BORDER\nBONUS GAME");
  EXPECT_EQ(TextLang::TranslateText(HelpTexts::PrizeCaption(4), 2), "CUATRO ESQUINAS\n2 × APUESTA");
  const std::string extra = TextLang::TranslateText(HelpTexts::Body(2), 0);
  EXPECT_NE(extra.find("60 to 71 for a full card, 30 to 41 for a border, 4 or 5 for two rows"),
            std::string::npos)
      << extra;
  EXPECT_NE(TextLang::TranslateText(HelpTexts::Body(3), 1).find("1200, 800, 600 e 400"),
            std::string::npos);
  EXPECT_EQ(HelpTexts::Percent(99.57), "99.6 %|99,6 %|99,6 %");
}

// The stated returns against a study made now: for each auto-extra value, 8 runs of a million
// hands as the figures were measured (the return depends on the length of a run, since the
// player's credit changes hand preparation), with every bonus pick made. The stated figure must
// lie in the interval of those runs.
TEST(HelpScreen, TheStatedReturnToPlayerLiesInTheIntervalOfRunsMadeNow) {
  for (const HelpTexts::ReturnFigure& stated : HelpTexts::returnToPlayer) {
    StudyConfig config;
    config.sim.iteration = HelpTexts::returnHandsPerRun;
    config.sim.extraCount = stated.autoExtra - SlotConf::MainBalls;
    config.seed = 20'260'000 + static_cast<std::uint64_t>(stated.autoExtra);
    config.runs = 8;
    config.pickBonus = true;
    const StudySummary summary = PayoutStudy::Measure(config);
    ASSERT_EQ(summary.cutRuns, 0);
    const double low = summary.rtp.low * 100, high = summary.rtp.high * 100;
    EXPECT_TRUE(stated.percent >= low && stated.percent <= high)
        << "auto-extra " << stated.autoExtra << ": the page says " << stated.percent
        << " %, runs made now give " << summary.rtp.rtp * 100 << " % in " << low << " to " << high;
  }
}

}  // namespace
