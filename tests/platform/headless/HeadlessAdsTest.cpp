#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/App.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

using Log = std::vector<std::string>;

}  // namespace

// Events reach the game in step 2 of the next frame, in the order they arose; a rewarded video
// watched to the end reports the reward before the close; an ad dropped before its event was
// delivered gets nothing.
TEST(HeadlessAdsTest, EventsArriveInTheFrameLoopAndDieWithTheirAd) {
  HeadlessBackend backend;
  App app(backend.Services());
  HeadlessAds& ads = backend.ads;
  Log log;
  ads.Initialize([&log] { log.push_back("initialised"); });

  auto interstitial = ads.CreateInterstitial("unit-i");
  interstitial->onClosed = [&log] { log.push_back("interstitial closed"); };
  interstitial->Load(AdRequest{});
  auto rewarded = ads.CreateRewarded("unit-r");
  rewarded->onUserEarnedReward = [&log](const AdReward&) { log.push_back("reward"); };
  rewarded->onClosed = [&log] { log.push_back("rewarded closed"); };
  rewarded->Load(AdRequest{});
  EXPECT_TRUE(log.empty());  // nothing before the frame

  backend.Step(app, 0.02f);
  EXPECT_EQ(log, (Log{"initialised"}));

  ASSERT_TRUE(interstitial->IsLoaded());
  interstitial->Show();
  EXPECT_FALSE(interstitial->IsLoaded());  // shown once
  rewarded->Show();
  EXPECT_TRUE(ads.CloseInterstitial());
  EXPECT_TRUE(ads.FinishRewarded(true));
  EXPECT_FALSE(ads.CloseInterstitial());  // nothing on screen any more
  backend.Step(app, 0.02f);
  EXPECT_EQ(log, (Log{"initialised", "interstitial closed", "reward", "rewarded closed"}));

  // Closing early earns nothing; an ad replaced before delivery hears nothing.
  rewarded->Load(AdRequest{});
  rewarded->Show();
  EXPECT_TRUE(ads.FinishRewarded(false));
  interstitial->Load(AdRequest{});
  interstitial->Show();
  EXPECT_TRUE(ads.CloseInterstitial());
  interstitial = ads.CreateInterstitial("unit-i");
  backend.Step(app, 0.02f);
  EXPECT_EQ(log, (Log{"initialised", "interstitial closed", "reward", "rewarded closed",
                      "rewarded closed"}));

  ads.fill = false;
  interstitial->Load(AdRequest{});
  EXPECT_FALSE(interstitial->IsLoaded());
  interstitial->Show();
  EXPECT_FALSE(ads.CloseInterstitial());
}

TEST(HeadlessAdsTest, BannerShowAndHideAreRecorded) {
  HeadlessAds ads;
  auto banner = ads.CreateBanner("unit-b", AdSize::SmartBanner, AdPosition::Bottom);
  banner->Load(AdRequest{});
  banner->Show();
  EXPECT_TRUE(ads.BannerShown());
  banner->Hide();
  EXPECT_FALSE(ads.BannerShown());
  EXPECT_EQ(ads.calls, (Log{"banner create unit-b", "banner load", "banner show", "banner hide"}));
}
