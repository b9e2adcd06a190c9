#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <pcg_random.hpp>
#include <string>
#include <vector>

#include "platform/ads/LocalAdsLook.h"
#include "platform/core/AdsSdk.h"

class Node;
class Text;

// Settings of the stand-in.
struct LocalAdsConfig {
  float loadDelay = 1.5f;      // seconds from Load to loaded (or not filled)
  float fillRate = 1.0f;       // chance, 0 to 1, that a load brings an advertisement
  std::uint64_t seed = 1;      // for the fill draws, so that a run can be repeated
  float rewardSeconds = 5.0f;  // the rewarded video's countdown
  float bannerHeight = 90.0f;  // layout units of the 1920 x 1080 work area
  LocalAdsLook look{};
};

// What the stand-in's overlays read; the game gives them in the player's language.
struct LocalAdsTexts {
  std::string banner = "Test advertisement";
  std::string interstitial = "Advertisement";
  std::string rewarded = "Rewarded video";
  std::string close = "Close";
  std::string skip = "Skip";
  std::string rewardIn = "Reward in # s";  // # stands for the seconds left
  std::string rewardEarned = "Reward earned";
};

// An advertising SDK that needs no network: advertisements "load" after a delay, with a chance
// of no fill, and show as its own nodes under the overlay (drawn above the scene and given the
// pointer first): a banner strip at the bottom (or top) of the screen, a full-screen interstitial
// with a close button, a full-screen rewarded video with a countdown after which the reward is
// earned. Closing the video before the countdown ends earns nothing. Events wait in a queue for
// Pump. The SDK goes into the Backend before the App exists, so its nodes are built apart and
// handed to the App's overlay by AttachTo; the SDK must then outlive that App.
class LocalAdsSdk final : public AdsSdk {
 public:
  explicit LocalAdsSdk(LocalAdsConfig config = {});
  ~LocalAdsSdk() override;
  LocalAdsSdk(const LocalAdsSdk&) = delete;
  LocalAdsSdk& operator=(const LocalAdsSdk&) = delete;

  void Initialize(std::function<void()> onComplete) override;
  std::unique_ptr<BannerAd> CreateBanner(std::string_view unitId, AdSize size,
                                         AdPosition position) override;
  std::unique_ptr<InterstitialAd> CreateInterstitial(std::string_view unitId) override;
  std::unique_ptr<RewardedAd> CreateRewarded(std::string_view unitId) override;
  void Pump(float dt) override;

  // Moves the advertisements' nodes under the overlay (App::Overlay()); once.
  void AttachTo(Node& overlay);
  // The overlays' words from now on.
  void SetTexts(LocalAdsTexts words);

  // What is on screen.
  bool BannerShown() const;
  bool FullScreenShown() const { return shown.id != 0; }
  float CountdownLeft() const { return shown.countdown; }
  // The close button of the full-screen advertisement, as its node (for a test to find it).
  Node* CloseButton() const { return closeNode; }

 private:
  // The state of one ad object; the object stays in its owner's hands and the SDK knows it by
  // id, so that an event of an object that is gone finds nothing and is dropped.
  struct Unit {
    int id = 0;
    bool loading = false;
    float loadTime = 0;  // seconds since Load
    bool loaded = false;
    bool top = false;  // a banner at the top of the screen rather than the bottom
    InterstitialAd* interstitial = nullptr;
    RewardedAd* rewarded = nullptr;
  };
  class Banner;
  class Interstitial;
  class Rewarded;

  enum class EventKind : std::uint8_t { Initialized, Closed, RewardEarned };
  struct Event {
    EventKind kind;
    int unitId;
  };

  void Register(Unit* unit);
  void Unregister(Unit* unit);
  Unit* Find(int id) const;
  void StartLoad(Unit& unit);
  void Open(Unit& unit);
  void Close();
  void Layout();

  LocalAdsConfig config;
  pcg32 random;
  int nextId = 1;
  std::vector<Unit*> units;
  std::vector<Event> queue;
  std::function<void()> initialized;
  int bannerId = 0;  // the banner whose strip is shown, 0 for none

  // The full-screen advertisement on show.
  struct Shown {
    int id = 0;  // its unit, 0 when nothing is shown
    bool rewarded = false;
    float countdown = 0;  // seconds left before the reward
  } shown;

  std::unique_ptr<Node> detached;  // the nodes until AttachTo
  Node* root = nullptr;            // scaled to the screen; the rest hangs below it
  Node* banner = nullptr;
  Node* fullScreen = nullptr;
  Node* closeNode = nullptr;
  LocalAdsTexts texts;
  Text* bannerLabel = nullptr;
  Text* title = nullptr;
  Text* countdownText = nullptr;
  Text* closeLabel = nullptr;
  int shownSeconds = -1;  // the whole seconds the countdown shows now
};
