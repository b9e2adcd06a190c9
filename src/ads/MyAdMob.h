#pragma once

#include <cstdint>
#include <memory>

#include "ads/AdSettings.h"
#include "base/Clock.h"
#include "base/LogSink.h"
#include "platform/core/AdsSdk.h"
#include "platform/core/Behaviour.h"

class Slot;

// The ad manager: the banner, the interstitial shown between hands and screens, the rewarded
// video that earns credits, and the hand counter that paces the interstitials. Every SDK event
// arrives on the main thread. With no SDK (sdk null) nothing is ever loaded or shown.
class MyAdMob final : public Behaviour {
 public:
  MyAdMob(AdsSdk* sdk, Clock& clock, LogSink& log, AdSettings settings = {});
  // A copy is a new ad manager on the same SDK and settings, with no ads of its own yet.
  MyAdMob(const MyAdMob& other);

  std::int32_t handsPlayedSinceInterstitial = 0;  // hands counted since the last interstitial

  void Init();  // once: the SDK, then the banner, the interstitial and the video are requested
  void RequestInterstitial();  // a fresh interstitial, unless one is loaded
  void RequestReward();        // always a fresh rewarded video
  void PrepareInterstitial();
  void ShowBanner();
  void HideBanner();
  bool HasInterstitial() const;
  bool ShowInterstitial();             // false when none was loaded (one is then requested)
  float LastInterstitialTime() const;  // seconds since the last interstitial, or since Init
  bool HasVideoReward() const;
  std::int32_t ShowVideoReward();  // 0, shown or not
  void SetSlot(Slot* s) { slot = s; }
  std::int32_t GetHandsNeedToInterstitial() const { return handsNeedToInterstitial; }

  // The SDK's events.
  void HandleInterstitialClosed();
  void HandleUserEarnedReward(const AdReward& reward);
  void HandleRewardedAdClosed();

  void Start() override { Init(); }
  std::unique_ptr<Component> Copy() const override { return std::make_unique<MyAdMob>(*this); }

 private:
  void RequestBanner();

  std::int32_t handsNeedToInterstitial = 29;
  std::unique_ptr<BannerAd> bannerView;
  std::unique_ptr<InterstitialAd> interstitial;
  std::unique_ptr<RewardedAd> rewardedAd;
  std::int64_t lastInterstitiaTime = 0;  // clock seconds
  Slot* slot = nullptr;                  // the engine a finished video credits
  bool initied = false;
  bool bannerShow = false;

  AdsSdk* sdk;
  Clock* clock;
  LogSink* log;
  AdSettings settings;
};
