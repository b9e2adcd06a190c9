/*
 * Simulates an ad SDK in memory: ad calls are recorded as text, loads finish at once, and an ad
 * closes only when CloseInterstitial or FinishRewarded is called. The SDK and its ads hold one
 * Shared block, so either side can be destroyed first. Show leaves the ad's pointer in that block;
 * the closing calls take it out and queue the ad's handlers, which run in the next Pump, as does
 * the completion given to Initialize.
 */
#include "platform/headless/HeadlessAds.h"

#include <utility>

// Owned jointly by the SDK and its ads. The raw ad pointers are not cleared when an ad dies, so
// its token must be locked before the pointer is used.
struct HeadlessAds::Shared {
  HeadlessAds* sdk = nullptr;
  bool bannerShown = false;
  // The ad on screen, with a token that dies with the ad object.
  InterstitialAd* interstitialShown = nullptr;
  std::weak_ptr<bool> interstitialAlive;
  RewardedAd* rewardedShown = nullptr;
  std::weak_ptr<bool> rewardedAlive;
};

namespace {

// Once the SDK is gone, sdk is null and the call is dropped.
void Record(HeadlessAds::Shared& shared, std::string call) {
  if (shared.sdk) shared.sdk->calls.push_back(std::move(call));
}
bool Fills(const HeadlessAds::Shared& shared) {
  return shared.sdk && shared.sdk->fill;
}

class HeadlessBanner final : public BannerAd {
 public:
  explicit HeadlessBanner(std::shared_ptr<HeadlessAds::Shared> s) : shared(std::move(s)) {}
  // One flag serves all banners of this SDK, so the latest Show, Hide or destruction decides it.
  ~HeadlessBanner() override { shared->bannerShown = false; }
  void Load(const AdRequest&) override { Record(*shared, "banner load"); }
  void Show() override {
    Record(*shared, "banner show");
    shared->bannerShown = true;
  }
  void Hide() override {
    Record(*shared, "banner hide");
    shared->bannerShown = false;
  }

 private:
  std::shared_ptr<HeadlessAds::Shared> shared;
};

// A full-screen ad (interstitial or rewarded): loads when the fill allows, and on Show becomes
// the one of its kind on screen, with a token that dies with it.
template <class Base, auto shown, auto aliveToken>
class HeadlessFullScreenAd final : public Base {
 public:
  HeadlessFullScreenAd(std::shared_ptr<HeadlessAds::Shared> s, const char* kind)
      : shared(std::move(s)), kind(kind) {}
  void Load(const AdRequest&) override {
    Record(*shared, std::string(kind) + " load");
    // The fill is read here, so changing it later does not affect this ad until its next Load. It
    // counts as no fill once the SDK is gone.
    loaded = Fills(*shared);
  }
  bool IsLoaded() const override { return loaded; }
  // Each load pays for one show: a second Show without a new Load does nothing and is not
  // recorded.
  void Show() override {
    if (!loaded) return;
    Record(*shared, std::string(kind) + " show");
    loaded = false;
    (*shared).*shown = this;
    (*shared).*aliveToken = alive;
  }
  // The ad keeps the only lasting strong reference, so the weak copies expire with it.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);

 private:
  std::shared_ptr<HeadlessAds::Shared> shared;
  // Not copied, so it must outlive the ad; the Create methods pass string literals.
  const char* kind;
  bool loaded = false;
};

using HeadlessInterstitialAd =
    HeadlessFullScreenAd<InterstitialAd, &HeadlessAds::Shared::interstitialShown,
                         &HeadlessAds::Shared::interstitialAlive>;
using HeadlessRewardedAd = HeadlessFullScreenAd<RewardedAd, &HeadlessAds::Shared::rewardedShown,
                                                &HeadlessAds::Shared::rewardedAlive>;

}  // namespace

HeadlessAds::HeadlessAds() : shared(std::make_shared<Shared>()) {
  shared->sdk = this;
}

// Ad objects may outlive the SDK in a careless test; they then talk to nobody.
HeadlessAds::~HeadlessAds() {
  shared->sdk = nullptr;
}

void HeadlessAds::Initialize(std::function<void()> onComplete) {
  calls.emplace_back("init");
  // An empty callback is left out because calling it in Pump would throw.
  if (onComplete) queue.push_back(std::move(onComplete));
}

std::unique_ptr<BannerAd> HeadlessAds::CreateBanner(std::string_view unitId, AdSize, AdPosition) {
  calls.push_back("banner create " + std::string(unitId));
  return std::make_unique<HeadlessBanner>(shared);
}

std::unique_ptr<InterstitialAd> HeadlessAds::CreateInterstitial(std::string_view unitId) {
  calls.push_back("interstitial create " + std::string(unitId));
  return std::make_unique<HeadlessInterstitialAd>(shared, "interstitial");
}

std::unique_ptr<RewardedAd> HeadlessAds::CreateRewarded(std::string_view unitId) {
  calls.push_back("rewarded create " + std::string(unitId));
  return std::make_unique<HeadlessRewardedAd>(shared, "rewarded");
}

void HeadlessAds::Pump(float) {
  // Handlers may queue more (a close that requests a new ad); those wait for the next frame.
  auto due = std::exchange(queue, {});
  for (auto& event : due) event();
}

// Returns false when no interstitial is showing or the shown one has been destroyed. Clearing the
// pointer makes a second close return false too.
bool HeadlessAds::CloseInterstitial() {
  auto token = shared->interstitialAlive.lock();
  if (!token || !shared->interstitialShown) return false;
  auto* ad = shared->interstitialShown;
  shared->interstitialShown = nullptr;
  // The event captures the weak token; a strong one would keep the token alive in the queue and
  // hide the ad's death.
  std::weak_ptr<bool> weak = token;
  queue.emplace_back([ad, weak] {
    if (weak.lock() && ad->onClosed) ad->onClosed();
  });
  return true;
}

// The reward is queued before the close, so one Pump delivers both in that order; an ad left early
// gets only the close.
bool HeadlessAds::FinishRewarded(bool watchedToEnd) {
  auto token = shared->rewardedAlive.lock();
  if (!token || !shared->rewardedShown) return false;
  auto* ad = shared->rewardedShown;
  shared->rewardedShown = nullptr;
  std::weak_ptr<bool> weak = token;
  if (watchedToEnd)
    queue.emplace_back([ad, weak] {
      if (weak.lock() && ad->onUserEarnedReward) ad->onUserEarnedReward(AdReward{"credits", 1});
    });
  // Locks the token again because the reward handler may have destroyed the ad.
  queue.emplace_back([ad, weak] {
    if (weak.lock() && ad->onClosed) ad->onClosed();
  });
  return true;
}

// Show sets this even for a banner that was never loaded, unlike the full-screen ads.
bool HeadlessAds::BannerShown() const {
  return shared->bannerShown;
}
