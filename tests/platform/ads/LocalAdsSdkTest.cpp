#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/LocalAdsSdk.h"
#include "platform/core/App.h"
#include "platform/core/Button.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

using Log = std::vector<std::string>;
constexpr float frame = 0.1f;

// The stand-in on the headless backend, under a scene with one full-screen button.
struct AdsScene {
  explicit AdsScene(LocalAdsConfig config = {}) : ads(config) {
    Backend services = backend.Services();
    services.ads = &ads;
    app = std::make_unique<App>(services);
    ads.AttachTo(app->Overlay());
    Node* node = app->Root().CreateChild("sceneButton");
    node->size = {1920, 1080};
    node->AddComponent<Button>()->onClick = [this] { log.push_back("scene button"); };
  }

  void Step(float seconds) { backend.Step(*app, frame, static_cast<int>(seconds / frame + 0.5f)); }
  void Click(Vec2 pixel) {
    backend.events.Click(pixel);
    backend.Step(*app, frame);
  }
  // The close button's centre in screen pixels, from the frame just drawn.
  Vec2 CloseButton() const {
    const auto* label = backend.renderer.FindText("Close");
    if (!label) label = backend.renderer.FindText("Skip");
    if (!label) return {-1, -1};
    return {label->run.box.x + label->run.box.w / 2, label->run.box.y + label->run.box.h / 2};
  }
  const HeadlessRenderer::Command* Panel(float minWidth) const {
    for (const auto& c : backend.renderer.LastFrame()) {
      if (c.kind == HeadlessRenderer::Command::Kind::Image && c.sprite.empty() &&
          c.image.dest.w >= minWidth && c.image.dest.h < 200)
        return &c;
    }
    return nullptr;
  }

  HeadlessBackend backend;
  LocalAdsSdk ads;
  std::unique_ptr<App> app;
  Log log;
};

TEST(LocalAdsSdk, LoadsAfterTheDelayAndFillsByTheRate) {
  AdsScene s({.loadDelay = 1.5f});
  auto ad = s.ads.CreateInterstitial("unit");
  ad->Load({});
  s.Step(1.4f);
  EXPECT_FALSE(ad->IsLoaded());
  s.Step(0.2f);
  EXPECT_TRUE(ad->IsLoaded());

  // No fill never loads; half fill loads about half the time, the same way for the same seed.
  auto loads = [](float fillRate, std::uint64_t seed) {
    AdsScene t({.loadDelay = 0.1f, .fillRate = fillRate, .seed = seed});
    std::string pattern;
    for (int i = 0; i < 200; ++i) {
      auto unit = t.ads.CreateRewarded("unit");
      unit->Load({});
      t.Step(0.1f);
      pattern.push_back(unit->IsLoaded() ? '1' : '0');
    }
    return pattern;
  };
  EXPECT_EQ(loads(0.0f, 1), std::string(200, '0'));
  const std::string half = loads(0.5f, 7);
  const auto filled = std::count(half.begin(), half.end(), '1');
  EXPECT_GT(filled, 70);
  EXPECT_LT(filled, 130);
  EXPECT_EQ(loads(0.5f, 7), half);
  EXPECT_NE(loads(0.5f, 8), half);
}

// Shown before it has loaded, the banner appears when it loads: a strip across the bottom of the
// screen, over the scene, whatever the screen's size.
TEST(LocalAdsSdk, BannerIsAStripAtTheBottomWhileShown) {
  AdsScene s({.loadDelay = 1.0f});
  auto banner = s.ads.CreateBanner("unit", AdSize::SmartBanner, AdPosition::Bottom);
  banner->Load({});
  banner->Show();
  s.Step(0.5f);
  EXPECT_EQ(s.Panel(1000), nullptr);
  s.Step(0.6f);
  for (auto [w, h] : {std::pair{1920, 1080}, std::pair{1280, 720}, std::pair{2400, 1080}}) {
    s.backend.screen.Set(w, h);
    s.Step(2 * frame);  // the scaler measures the screen as it draws
    const auto* strip = s.Panel(static_cast<float>(w) - 1);
    ASSERT_NE(strip, nullptr) << w << "x" << h;
    EXPECT_NEAR(strip->image.dest.x, 0, 1);
    EXPECT_NEAR(strip->image.dest.y + strip->image.dest.h, h, 1);
    EXPECT_GT(strip->image.dest.h, 30);
    EXPECT_NE(s.backend.renderer.FindText("Test advertisement"), nullptr);
    EXPECT_TRUE(s.ads.BannerShown());
  }
  banner->Hide();
  s.Step(frame);
  EXPECT_EQ(s.Panel(1000), nullptr);
  EXPECT_FALSE(s.ads.BannerShown());

  auto top = s.ads.CreateBanner("unit", AdSize::SmartBanner, AdPosition::Top);
  top->Load({});
  top->Show();
  s.Step(1.1f);
  ASSERT_NE(s.Panel(1000), nullptr);
  EXPECT_NEAR(s.Panel(1000)->image.dest.y, 0, 1);
}

// The interstitial covers the scene, whose buttons do not get the taps, until its close button
// is pressed; the closed event arrives in that same frame, after the input step.
TEST(LocalAdsSdk, InterstitialCoversTheSceneUntilClosed) {
  AdsScene s({.loadDelay = 0.2f});
  auto ad = s.ads.CreateInterstitial("unit");
  ad->onClosed = [&s] { s.log.push_back("closed"); };
  ad->Show();  // not loaded: nothing
  EXPECT_FALSE(s.ads.FullScreenShown());
  ad->Load({});
  s.Step(0.3f);
  ad->Show();
  EXPECT_FALSE(ad->IsLoaded());  // shown once
  s.Step(frame);
  ASSERT_TRUE(s.ads.FullScreenShown());
  EXPECT_NE(s.backend.renderer.FindText("Advertisement"), nullptr);
  s.Click({960, 540});
  EXPECT_EQ(s.log, Log{});

  s.Click(s.CloseButton());
  EXPECT_EQ(s.log, Log{"closed"});
  EXPECT_FALSE(s.ads.FullScreenShown());
  EXPECT_EQ(s.backend.renderer.FindText("Advertisement"), nullptr);
  s.Click({960, 540});
  EXPECT_EQ(s.log, (Log{"closed", "scene button"}));
}

// Frames of 0.1 s; the video's countdown is 3 s.
//   watched: reward in the frame the countdown ends, then closed when the player closes it
//   closed after 1 s: closed only, and nothing later
TEST(LocalAdsSdk, RewardedVideoRewardsOnlyWhenWatchedToTheEnd) {
  struct Case {
    float closeAfter;
    Log expected;
  };
  for (const Case& c : {Case{3.5f, {"reward", "closed"}}, Case{1.0f, {"closed"}}}) {
    AdsScene s({.loadDelay = 0.2f, .rewardSeconds = 3.0f});
    auto ad = s.ads.CreateRewarded("unit");
    ad->onUserEarnedReward = [&s](const AdReward&) { s.log.push_back("reward"); };
    ad->onClosed = [&s] { s.log.push_back("closed"); };
    ad->Load({});
    s.Step(0.3f);
    ad->Show();
    s.Step(frame);
    EXPECT_NE(s.backend.renderer.FindText("Reward in 3 s"), nullptr);
    s.Step(c.closeAfter - frame);
    if (c.closeAfter > 3.0f) {
      EXPECT_EQ(s.log, Log{"reward"});
      EXPECT_NE(s.backend.renderer.FindText("Reward earned"), nullptr);
    } else {
      EXPECT_NE(s.backend.renderer.FindText("Reward in 2 s"), nullptr);
    }
    s.Click(s.CloseButton());
    s.Step(5.0f);
    EXPECT_EQ(s.log, c.expected) << "closed after " << c.closeAfter;
  }
}

// The ad manager replaces its video when one closes, which destroys the object whose handler
// is running; an object destroyed before its event is delivered hears nothing.
TEST(LocalAdsSdk, HandlersMayReplaceTheirAdAndEventsOfGoneAdsAreDropped) {
  AdsScene s({.loadDelay = 0.2f, .rewardSeconds = 1.0f});
  s.ads.Initialize([&s] { s.log.push_back("initialised"); });
  EXPECT_EQ(s.log, Log{});  // delivered by the frame loop, not at once

  std::unique_ptr<RewardedAd> video;
  std::function<void()> request = [&] {
    video = s.ads.CreateRewarded("unit");
    video->onClosed = [&] {
      s.log.push_back("closed");
      request();
    };
    video->Load({});
  };
  request();
  s.Step(0.3f);
  EXPECT_EQ(s.log, Log{"initialised"});
  video->Show();
  s.Step(frame);
  s.Click(s.CloseButton());
  EXPECT_EQ(s.log, (Log{"initialised", "closed"}));
  s.Step(0.3f);
  EXPECT_TRUE(video->IsLoaded());  // the replacement loaded

  video->Show();
  s.Step(frame);
  s.backend.events.Click(s.CloseButton());
  video->onClosed = nullptr;
  video.reset();  // gone before the frame delivers its closed event
  s.Step(frame);
  EXPECT_EQ(s.log, (Log{"initialised", "closed"}));
  EXPECT_FALSE(s.ads.FullScreenShown());
}

}  // namespace
