/*
 * Ad objects register a small state record with the SDK, which keeps pointers to these records and
 * finds them by id. Load only starts a timer. Pump moves the timers and the reward countdown on,
 * lays out the overlay, then hands queued events to the callbacks. Opening or closing a
 * full-screen ad changes the shared "shown" state at once, while its callbacks wait for a Pump.
 * The ad objects keep a reference to the SDK and use it in their destructors, so they must be
 * destroyed before it.
 */
#include "platform/ads/LocalAdsSdk.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/core/Button.h"
#include "platform/core/Image.h"
#include "platform/core/Node.h"
#include "platform/core/Outline.h"
#include "platform/core/Text.h"
#include "platform/core/UiScaler.h"

// ---------------------------------------------------------------------------------------------
// The ad objects

class LocalAdsSdk::Banner final : public BannerAd {
 public:
  Banner(LocalAdsSdk& owner, AdPosition where) : sdk(owner) {
    unit.top = where == AdPosition::Top;
    sdk.Register(&unit);
  }
  ~Banner() override {
    // Gives up the strip only if this banner holds it, so destroying one banner leaves another's
    // on screen.
    if (sdk.bannerId == unit.id) sdk.bannerId = 0;
    sdk.Unregister(&unit);
  }
  void Load(const AdRequest&) override { sdk.StartLoad(unit); }
  // Shown before it has loaded, it appears when it loads.
  void Show() override { sdk.bannerId = unit.id; }
  // The strip disappears at the next Layout, which normally comes with the next Pump.
  void Hide() override {
    if (sdk.bannerId == unit.id) sdk.bannerId = 0;
  }

  LocalAdsSdk& sdk;
  Unit unit;
};

class LocalAdsSdk::Interstitial final : public InterstitialAd {
 public:
  explicit Interstitial(LocalAdsSdk& owner) : sdk(owner) {
    unit.interstitial = this;
    sdk.Register(&unit);
  }
  // If this ad is on screen, its overlay stays until closed; the Closed event then finds no unit
  // and is dropped.
  ~Interstitial() override { sdk.Unregister(&unit); }
  void Load(const AdRequest&) override { sdk.StartLoad(unit); }
  bool IsLoaded() const override { return unit.loaded; }
  void Show() override { sdk.Open(unit); }

  LocalAdsSdk& sdk;
  Unit unit;
};

class LocalAdsSdk::Rewarded final : public RewardedAd {
 public:
  explicit Rewarded(LocalAdsSdk& owner) : sdk(owner) {
    unit.rewarded = this;
    sdk.Register(&unit);
  }
  ~Rewarded() override { sdk.Unregister(&unit); }
  void Load(const AdRequest&) override { sdk.StartLoad(unit); }
  bool IsLoaded() const override { return unit.loaded; }
  void Show() override { sdk.Open(unit); }

  LocalAdsSdk& sdk;
  Unit unit;
};

// ---------------------------------------------------------------------------------------------
// The overlay

namespace {

// Frame times add up with rounding errors; the countdown treats less than this as nothing.
constexpr float tick = 1e-3f;

Text* AddText(Node& node, std::string text, int fontSize, Color color, Color shadow) {
  auto* t = node.AddComponent<Text>();
  t->text = std::move(text);
  t->fontSize = fontSize;
  t->color = color;
  auto* outline = node.AddComponent<Outline>();
  outline->effectColor = shadow;
  outline->effectDistance = {2, -2};
  return t;
}

Image* AddPanel(Node& node, Color color) {
  auto* image = node.AddComponent<Image>();
  image->solid = true;
  image->color = color;
  image->raycastTarget = true;  // an advertisement takes the taps that land on it
  return image;
}

}  // namespace

LocalAdsSdk::LocalAdsSdk(LocalAdsConfig settings)
    : config(settings), random(settings.seed, 54), detached(std::make_unique<Node>("ads")) {
  // A plain pointer is enough here: AttachTo changes the node's owner, not its address, so root
  // and the pointers below it stay valid.
  root = detached.get();
  auto* scaler = root->AddComponent<UiScaler>();
  scaler->matchWidthOrHeight = 0.5f;
  root->size = scaler->referenceResolution;  // until the first frame measures the screen

  banner = root->CreateChild("banner");
  const LocalAdsLook& look = settings.look;
  AddPanel(*banner, look.bannerFill);
  Node* bannerText = banner->CreateChild("label");
  bannerLabel = AddText(*bannerText, texts.banner, 40, look.bannerInk, look.shadowInk);
  banner->SetActive(false);

  fullScreen = root->CreateChild("fullScreen");
  AddPanel(*fullScreen, look.screenFill);
  Node* titleNode = fullScreen->CreateChild("title");
  titleNode->size = {1600, 160};
  title = AddText(*titleNode, "", 96, look.titleInk, look.shadowInk);
  Node* countdownNode = fullScreen->CreateChild("countdown");
  countdownNode->size = {1600, 120};
  countdownNode->position = {0, -140, 0};
  countdownText = AddText(*countdownNode, "", 64, look.countdownInk, look.shadowInk);
  closeNode = fullScreen->CreateChild("close");
  closeNode->size = {220, 100};
  AddPanel(*closeNode, look.closeFill);
  closeNode->AddComponent<Button>()->onClick = [this] { Close(); };
  Node* closeText = closeNode->CreateChild("label");
  closeText->size = closeNode->size;
  closeLabel = AddText(*closeText, texts.close, 48, look.closeInk, look.shadowInk);
  fullScreen->SetActive(false);
}

// Attached nodes belong to the App, which is gone by now.
LocalAdsSdk::~LocalAdsSdk() = default;

void LocalAdsSdk::AttachTo(Node& overlay) {
  if (detached) overlay.AddChild(std::move(detached));
}

// The title is otherwise written only in Open, so an ad already on screen needs it replaced here.
void LocalAdsSdk::SetTexts(LocalAdsTexts words) {
  texts = std::move(words);
  bannerLabel->text = texts.banner;
  shownSeconds = -1;  // the shown overlay takes them at its next layout
  if (shown.id != 0) title->text = shown.rewarded ? texts.rewarded : texts.interstitial;
}

void LocalAdsSdk::Layout() {
  const Vec2 screen = root->size;  // the screen in layout units, from the scaler
  const Unit* b = Find(bannerId);
  // Positions count from the screen's centre, y upwards. On a screen 1080 high with a 90 high
  // banner, edge is 540 - 45 = 495, so the strip covers 450 to 540.
  const float edge = screen.y / 2 - config.bannerHeight / 2;
  banner->size = {screen.x, config.bannerHeight};
  banner->position = {0, b && b->top ? edge : -edge, 0};
  banner->Child(0)->size = banner->size;
  fullScreen->size = screen;
  closeNode->position = {screen.x / 2 - closeNode->size.x / 2 - 30,
                         screen.y / 2 - closeNode->size.y / 2 - 30, 0};

  // The strip needs both a banner that asked to be shown and a finished load, in either order.
  banner->SetActive(b && b->loaded);
  fullScreen->SetActive(shown.id != 0);
  if (shown.id == 0) return;
  // Rounds up so that a second shows until it is used up: 5.0 gives 5 and 4.2 gives 5. Taking tick
  // off first keeps 3.0005, a 3 with rounding error, from showing as 4.
  const int seconds = static_cast<int>(std::ceil(shown.countdown - tick));
  // The texts are rewritten only when the whole second changes; setting shownSeconds to -1 forces
  // it.
  if (seconds == shownSeconds) return;
  shownSeconds = seconds;
  if (!shown.rewarded) {
    countdownText->text.clear();
    closeLabel->text = texts.close;
  } else if (seconds > 0) {
    std::string left = texts.rewardIn;
    // Only the first # is replaced; a text without one is shown as it is.
    if (const std::size_t at = left.find('#'); at != std::string::npos)
      left.replace(at, 1, std::to_string(seconds));
    countdownText->text = left;
    closeLabel->text = texts.skip;
  } else {
    countdownText->text = texts.rewardEarned;
    closeLabel->text = texts.close;
  }
}

// ---------------------------------------------------------------------------------------------
// The SDK

void LocalAdsSdk::Initialize(std::function<void()> onComplete) {
  initialized = std::move(onComplete);
  // Unit 0 belongs to no ad object, so Pump handles this event before it looks up a unit.
  queue.push_back({EventKind::Initialized, 0});
}

std::unique_ptr<BannerAd> LocalAdsSdk::CreateBanner(std::string_view, AdSize, AdPosition position) {
  return std::make_unique<Banner>(*this, position);
}

std::unique_ptr<InterstitialAd> LocalAdsSdk::CreateInterstitial(std::string_view) {
  return std::make_unique<Interstitial>(*this);
}

std::unique_ptr<RewardedAd> LocalAdsSdk::CreateRewarded(std::string_view) {
  return std::make_unique<Rewarded>(*this);
}

void LocalAdsSdk::Register(Unit* unit) {
  // Ids start at 1 and are not reused, so a late event cannot reach a newer object and 0 can mean
  // none.
  unit->id = nextId++;
  units.push_back(unit);
}

void LocalAdsSdk::Unregister(Unit* unit) {
  std::erase(units, unit);
}

LocalAdsSdk::Unit* LocalAdsSdk::Find(int id) const {
  if (id == 0) return nullptr;
  auto it = std::find_if(units.begin(), units.end(), [id](const Unit* u) { return u->id == id; });
  return it == units.end() ? nullptr : *it;
}

void LocalAdsSdk::StartLoad(Unit& unit) {
  // A repeated Load neither restarts the delay nor discards an ad that is ready.
  if (unit.loading || unit.loaded) return;
  unit.loading = true;
  unit.loadTime = 0;
}

void LocalAdsSdk::Open(Unit& unit) {
  if (!unit.loaded || shown.id != 0) return;
  unit.loaded = false;  // an advertisement is shown once
  shown = {unit.id, unit.rewarded != nullptr, unit.rewarded ? config.rewardSeconds : 0.0f};
  // Without this, an interstitial opened after a finished video would keep "Reward earned", as
  // both stand at 0 seconds.
  shownSeconds = -1;
  title->text = unit.rewarded ? texts.rewarded : texts.interstitial;
  Layout();
}

void LocalAdsSdk::Close() {
  if (shown.id == 0) return;
  // Queued before shown is cleared, because the event needs its id.
  queue.push_back({EventKind::Closed, shown.id});
  shown = {};
  Layout();
}

void LocalAdsSdk::Pump(float dt) {
  // Loads that are due fill, or not, by the fill rate.
  for (Unit* u : units) {
    if (!u->loading) continue;
    u->loadTime += dt;
    if (u->loadTime < config.loadDelay) continue;
    u->loading = false;
    // The 32-bit draw becomes a number from 0 up to but not including 1, so a fillRate of 1 always
    // fills and 0 never does. A load that isn't filled raises no event and leaves the unit ready
    // for another Load.
    u->loaded =
        std::ldexp(static_cast<double>(random()), -32) < static_cast<double>(config.fillRate);
  }
  // The video's countdown; the reward is earned once, when it runs out.
  if (shown.id != 0 && shown.rewarded && shown.countdown > 0) {
    shown.countdown -= dt;
    if (shown.countdown <= tick) {
      // Exactly 0 fails the test above, which keeps the reward from being queued again.
      shown.countdown = 0;
      queue.push_back({EventKind::RewardEarned, shown.id});
    }
  }
  // Runs before the handlers, so they see this frame's overlay.
  Layout();

  // Handlers may create ad objects and load them; what they cause waits for the next Pump.
  std::vector<Event> due;
  due.swap(queue);
  for (const Event& e : due) {
    if (e.kind == EventKind::Initialized) {
      // Calls a copy, since the handler may call Initialize and replace the stored function while
      // it runs.
      if (auto call = initialized) call();
      continue;
    }
    // Looked up anew for each event, because an earlier handler in this batch may have destroyed
    // the object.
    Unit* u = Find(e.unitId);
    if (!u) continue;  // the ad object is gone
    // A handler may destroy the very object it was called on: call a copy.
    if (e.kind == EventKind::RewardEarned && u->rewarded) {
      if (auto call = u->rewarded->onUserEarnedReward) call(AdReward{"credits", 1});
    } else if (e.kind == EventKind::Closed) {
      std::function<void()> call = u->interstitial ? u->interstitial->onClosed
                                   : u->rewarded   ? u->rewarded->onClosed
                                                   : nullptr;
      if (call) call();
    }
  }
}

bool LocalAdsSdk::BannerShown() const {
  // Reports the last Layout, so a Show or Hide since then is not yet counted.
  return banner && banner->ActiveSelf();
}
