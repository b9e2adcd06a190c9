/*
 * Requests, shows and replaces a banner, an interstitial and a rewarded video through one SDK
 * pointer. Init requests one of each, and closing an interstitial or a video requests its
 * successor. The Has methods ask the ad object itself whether it is loaded, so a show goes ahead
 * only on a loaded ad. With a null SDK the ad pointers stay null and the checks on them end each
 * show early.
 */
#include "ads/MyAdMob.h"

#include <utility>

#include "engine/Slot.h"

MyAdMob::MyAdMob(AdsSdk* adsSdk, Clock& wallClock, LogSink& logSink, AdSettings adSettings)
    : sdk(adsSdk), clock(&wallClock), log(&logSink), settings(std::move(adSettings)) {}

// The slot pointer and the hand count are left out too, so a copy credits nobody until its own
// SetSlot is called.
MyAdMob::MyAdMob(const MyAdMob& other)
    : Behaviour(other),
      sdk(other.sdk),
      clock(other.clock),
      log(other.log),
      settings(other.settings) {}

void MyAdMob::Init() {
  if (initied) return;
  initied = true;
  if (sdk) sdk->Initialize([] {});
  lastInterstitiaTime = clock->Now();
  RequestBanner();
  RequestInterstitial();
  RequestReward();
}

void MyAdMob::RequestBanner() {
  if (!sdk) return;
  bannerView = sdk->CreateBanner(settings.bannerUnit, AdSize::SmartBanner, AdPosition::Bottom);
  bannerView->Load(AdRequest{});
}

void MyAdMob::RequestInterstitial() {
  if (!sdk) return;
  if (interstitial && interstitial->IsLoaded()) return;
  // The old one goes; an event still queued for it is dropped by the SDK.
  interstitial = sdk->CreateInterstitial(settings.interstitialUnit);
  interstitial->onClosed = [this] { HandleInterstitialClosed(); };
  interstitial->Load(AdRequest{});
}

void MyAdMob::RequestReward() {
  if (!sdk) return;
  rewardedAd = sdk->CreateRewarded(settings.rewardedUnit);
  rewardedAd->onUserEarnedReward = [this](const AdReward& reward) {
    HandleUserEarnedReward(reward);
  };
  rewardedAd->onClosed = [this] { HandleRewardedAdClosed(); };
  rewardedAd->Load(AdRequest{});
}

void MyAdMob::PrepareInterstitial() {
  RequestInterstitial();
}

void MyAdMob::ShowBanner() {
  if (bannerShow) return;
  // Covers a call made before Start. Once Init has run it returns at once, so without an SDK the
  // next check ends the call.
  if (!bannerView) Init();
  if (!bannerView) return;
  bannerView->Show();
  bannerShow = true;
  log->Line("Show");
}

void MyAdMob::HideBanner() {
  if (!bannerView) return;
  bannerShow = false;
  bannerView->Hide();
  log->Line("Hide");
}

bool MyAdMob::HasInterstitial() const {
  return interstitial && interstitial->IsLoaded();
}

bool MyAdMob::ShowInterstitial() {
  if (!HasInterstitial()) {
    RequestInterstitial();
    return false;
  }
  // The time and the hand count restart only when an ad is really shown; a failed attempt leaves
  // both running.
  lastInterstitiaTime = clock->Now();
  handsPlayedSinceInterstitial = 0;
  interstitial->Show();
  return true;
}

float MyAdMob::LastInterstitialTime() const {
  return static_cast<float>(clock->Now() - lastInterstitiaTime);
}

bool MyAdMob::HasVideoReward() const {
  return rewardedAd && rewardedAd->IsLoaded();
}

std::int32_t MyAdMob::ShowVideoReward() {
  // The credit comes later through HandleUserEarnedReward, so the return value says nothing about
  // it.
  if (HasVideoReward()) rewardedAd->Show();
  return 0;
}

void MyAdMob::HandleInterstitialClosed() {
  log->Line("reload");
  RequestInterstitial();
}

// Only the SDK's word that the video was watched to the end credits; the reward's own type and
// amount are the network's and are not trusted.
void MyAdMob::HandleUserEarnedReward(const AdReward&) {
  if (slot) slot->AddRewardCredit();
}

void MyAdMob::HandleRewardedAdClosed() {
  RequestReward();
}
