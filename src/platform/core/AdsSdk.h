#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

// The mobile advertising SDK as the game uses it: banner, interstitial and rewarded-video units.
// Events are queued by the SDK and delivered on the main thread when the frame loop calls
// Pump (step 2 of the frame); an event of an ad object that has been destroyed is dropped.

// A default ad request: no targeting, no keywords, no extras.
struct AdRequest {};

// The reward a finished rewarded video reports.
struct AdReward {
  std::string type;
  double amount = 0;
};

enum class AdSize { SmartBanner };  // full screen width, height chosen by the SDK
enum class AdPosition { Bottom, Top };

class BannerAd {
 public:
  virtual ~BannerAd() = default;
  virtual void Load(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual void Load(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;         // does nothing unless loaded
  std::function<void()> onClosed;  // the player closed the shown ad
};

class RewardedAd {
 public:
  virtual ~RewardedAd() = default;
  virtual void Load(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;  // does nothing unless loaded
  std::function<void(const AdReward&)> onUserEarnedReward;
  std::function<void()> onClosed;
};

class AdsSdk {
 public:
  virtual ~AdsSdk() = default;
  // Initialises the SDK; onComplete is delivered like any other event.
  virtual void Initialize(std::function<void()> onComplete) = 0;
  virtual std::unique_ptr<BannerAd> CreateBanner(std::string_view unitId, AdSize size,
                                                 AdPosition position) = 0;
  virtual std::unique_ptr<InterstitialAd> CreateInterstitial(std::string_view unitId) = 0;
  virtual std::unique_ptr<RewardedAd> CreateRewarded(std::string_view unitId) = 0;
  // Called by the frame loop: advances the SDK's own timers by dt seconds and delivers the
  // events that are due, in the order they arose.
  virtual void Pump(float dt) = 0;
};
