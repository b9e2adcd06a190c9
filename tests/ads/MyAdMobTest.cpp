#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "ads/MyAdMob.h"
#include "engine/Slot.h"
#include "platform/core/App.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/services/MemoryPrefs.h"
#include "platform/services/PcgRandom.h"

namespace {

using Lines = std::vector<std::string>;

// The ad manager on the scripted SDK, started by the first frame of its scene, with an engine
// to credit.
struct AdFixture {
  HeadlessBackend backend;
  App app{backend.Services()};
  PcgRandom random{7};
  MemoryPrefs prefs;
  Slot slot{random, backend.clock, prefs, backend.log};
  MyAdMob* admob = nullptr;

  explicit AdFixture(AdSettings settings = {}) {
    admob = app.Root().CreateChild("admob")->AddComponent<MyAdMob>(&backend.ads, backend.clock,
                                                                   backend.log, settings);
    slot.tryInit();
  }
  void Frame() { backend.Step(app, 1.0f / 60); }
  // What the SDK was asked since the last call.
  Lines Calls() { return std::exchange(backend.ads.calls, {}); }
};

}  // namespace

// The scene's start initialises the SDK and requests the three ads for the units of the
// settings, once; the banner is not shown until asked.
TEST(MyAdMobTest, StartRequestsTheThreeAdsOnceForTheSettingsUnits) {
  AdFixture f({.bannerUnit = "b-1", .interstitialUnit = "i-1", .rewardedUnit = "r-1"});
  EXPECT_TRUE(f.Calls().empty());  // nothing before the scene starts
  f.Frame();
  EXPECT_EQ(f.Calls(), (Lines{"init", "banner create b-1", "banner load", "interstitial create i-1",
                              "interstitial load", "rewarded create r-1", "rewarded load"}));
  f.admob->Init();
  f.Frame();
  EXPECT_TRUE(f.Calls().empty());
  EXPECT_FALSE(f.backend.ads.BannerShown());
}

// The banner is shown once however often it is asked for and logged by its show and hide;
// hiding before any banner exists does nothing; showing before the start initialises first.
TEST(MyAdMobTest, BannerShowAndHide) {
  AdFixture f;
  f.admob->HideBanner();
  EXPECT_TRUE(f.Calls().empty());
  f.admob->ShowBanner();  // before the scene started: Init runs now
  f.admob->ShowBanner();
  const Lines calls = f.Calls();
  EXPECT_EQ(calls.front(), "init");
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "banner show"), 1);
  EXPECT_TRUE(f.backend.ads.BannerShown());
  f.admob->HideBanner();
  f.admob->ShowBanner();
  EXPECT_EQ(f.backend.log.lines, (Lines{"Show", "Hide", "Show"}));
  f.Frame();  // the start finds the manager initialised already
  EXPECT_EQ(f.Calls(), (Lines{"banner hide", "banner show"}));
}

// A credit comes only from the SDK's reward-earned event, once per video watched to the end,
// and only for an engine handed over; every close asks for the next video.
TEST(MyAdMobTest, OnlyAVideoWatchedToTheEndCreditsTheEngine) {
  AdFixture f;
  f.Frame();
  f.Calls();
  const std::int32_t start = f.slot.data.credit;

  // Closed early: nothing earned, a new video requested.
  ASSERT_TRUE(f.admob->HasVideoReward());
  f.admob->SetSlot(&f.slot);
  EXPECT_EQ(f.admob->ShowVideoReward(), 0);
  ASSERT_TRUE(f.backend.ads.FinishRewarded(false));
  f.Frame();
  EXPECT_EQ(f.slot.data.credit, start);
  EXPECT_EQ(f.Calls(),
            (Lines{"rewarded show", "rewarded create bingo-cascade-rewarded", "rewarded load"}));

  // Watched to the end: 5000 credits, saved at once.
  const int writes = f.prefs.writes;
  f.admob->ShowVideoReward();
  ASSERT_TRUE(f.backend.ads.FinishRewarded(true));
  EXPECT_EQ(f.slot.data.credit, start);  // the events wait for the frame
  f.Frame();
  EXPECT_EQ(f.slot.data.credit, start + 5000);
  EXPECT_EQ(f.prefs.values.at("PCREDIT"), start + 5000);
  EXPECT_EQ(f.prefs.writes, writes + 1);

  // With no video loaded, showing does nothing and still answers 0.
  f.backend.ads.fill = false;
  f.admob->RequestReward();
  f.Calls();
  EXPECT_FALSE(f.admob->HasVideoReward());
  EXPECT_EQ(f.admob->ShowVideoReward(), 0);
  EXPECT_TRUE(f.Calls().empty());
}

TEST(MyAdMobTest, ARewardBeforeAnyEngineWasHandedOverGrantsNothing) {
  AdFixture f;
  f.Frame();
  const std::int32_t start = f.slot.data.credit;
  f.admob->ShowVideoReward();
  ASSERT_TRUE(f.backend.ads.FinishRewarded(true));
  f.Frame();
  EXPECT_EQ(f.slot.data.credit, start);
}

// Showing resets the hand count and the time since the last one; a close logs "reload" and
// loads the next; with nothing loaded a show is refused and a load requested.
TEST(MyAdMobTest, InterstitialShowCloseAndReload) {
  AdFixture f;
  f.Frame();
  f.Calls();
  f.backend.clock.Advance(19);
  EXPECT_FLOAT_EQ(f.admob->LastInterstitialTime(), 19);
  f.admob->handsPlayedSinceInterstitial = 12;

  f.admob->PrepareInterstitial();  // loaded already: kept
  EXPECT_TRUE(f.Calls().empty());
  ASSERT_TRUE(f.admob->ShowInterstitial());
  EXPECT_EQ(f.admob->handsPlayedSinceInterstitial, 0);
  EXPECT_FLOAT_EQ(f.admob->LastInterstitialTime(), 0);
  EXPECT_FALSE(f.admob->HasInterstitial());
  ASSERT_TRUE(f.backend.ads.CloseInterstitial());
  f.Frame();
  EXPECT_EQ(f.backend.log.lines, (Lines{"reload"}));
  EXPECT_EQ(f.Calls(), (Lines{"interstitial show", "interstitial create bingo-cascade-interstitial",
                              "interstitial load"}));
  EXPECT_TRUE(f.admob->HasInterstitial());

  // No fill: the show is refused, the count stays, a new load is asked for every time.
  f.admob->ShowInterstitial();
  f.backend.ads.CloseInterstitial();
  f.backend.ads.fill = false;
  f.Frame();
  f.Calls();
  f.admob->handsPlayedSinceInterstitial = 29;
  f.backend.clock.Advance(5);
  EXPECT_FALSE(f.admob->ShowInterstitial());
  EXPECT_EQ(f.admob->handsPlayedSinceInterstitial, 29);
  EXPECT_FLOAT_EQ(f.admob->LastInterstitialTime(), 5);
  EXPECT_EQ(f.Calls(),
            (Lines{"interstitial create bingo-cascade-interstitial", "interstitial load"}));
}

// With no advertising SDK the manager does nothing and refuses every show.
TEST(MyAdMobTest, NoSdkShowsNothing) {
  HeadlessBackend backend;
  MyAdMob admob(nullptr, backend.clock, backend.log);
  admob.Init();
  admob.ShowBanner();
  admob.HideBanner();
  EXPECT_FALSE(admob.ShowInterstitial());
  EXPECT_FALSE(admob.HasVideoReward());
  EXPECT_EQ(admob.ShowVideoReward(), 0);
  EXPECT_TRUE(backend.log.lines.empty());
}
