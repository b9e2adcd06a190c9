#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/AdsSdk.h"

// A scripted advertising SDK for tests: loads fill at once (or never, with fill false), shows
// are recorded, and the test plays the player's part: closing an interstitial, watching a
// rewarded video to the end or not. Events wait for the next Pump, as on the desktop.
class HeadlessAds final : public AdsSdk {
 public:
  HeadlessAds();
  ~HeadlessAds() override;

  bool fill = true;                // a Load makes the ad loaded
  std::vector<std::string> calls;  // "init", "banner create UNIT", "banner load", "banner show",
                                   // "banner hide", "interstitial create UNIT",
                                   // "interstitial load", "interstitial show", and the same
                                   // for "rewarded"

  void Initialize(std::function<void()> onComplete) override;
  std::unique_ptr<BannerAd> CreateBanner(std::string_view unitId, AdSize size,
                                         AdPosition position) override;
  std::unique_ptr<InterstitialAd> CreateInterstitial(std::string_view unitId) override;
  std::unique_ptr<RewardedAd> CreateRewarded(std::string_view unitId) override;
  void Pump(float dt) override;

  // The player's part. False when nothing of that kind is on screen.
  bool CloseInterstitial();
  bool FinishRewarded(bool watchedToEnd);  // the reward first (when watched), then closed
  bool BannerShown() const;
  std::size_t PendingEvents() const { return queue.size(); }

  struct Shared;  // what the ad objects and the SDK both see

 private:
  std::shared_ptr<Shared> shared;
  std::vector<std::function<void()>> queue;
};
