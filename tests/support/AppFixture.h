#pragma once

// The whole application's scene on the headless backend, stepped frame by frame, and a way to
// find the seed of a first hand with a wanted shape (a bare engine with the same seed deals the
// same hands as the application's).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ads/MyAdMob.h"
#include "engine/Slot.h"
#include "platform/ads/LocalAdsSdk.h"
#include "platform/core/App.h"
#include "platform/core/Button.h"
#include "platform/core/Node.h"
#include "platform/core/Text.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/services/ManualClock.h"
#include "platform/services/MemoryPrefs.h"
#include "platform/services/NullLog.h"
#include "platform/services/PcgRandom.h"
#include "screens/GameScene.h"
#include "screens/MainCtrl.h"
#include "screens/MenuReadouts.h"
#include "screens/MuteSwitch.h"
#include "sound/AudioCtrl.h"
#include "sound/SoundBank.h"
#include "table/GameCtrl.h"
#include "texts/LanguageSourceScope.h"
#include "ui/ScreenLook.h"

namespace app_test {

inline constexpr float frameTime = 1.0f / 60;

// Settings of one application; the defaults are a first start.
struct AppSetup {
  std::int32_t credit = -1;  // saved credit before the start; -1: none saved
  std::string language = "en";
  enum class Ads { headless, local, none } ads = Ads::headless;
  ShellSettings settings = {};
  bool keyHints = true;
};

// The first seed from 1 on whose first hand, played on a bare engine (six cards, bet 1, the
// given saved credit), the predicate accepts. The predicate may go on playing.
inline std::uint64_t FindSeed(const std::function<bool(Slot&)>& handIs, std::int32_t credit = -1,
                              std::uint64_t maxSeed = 200000) {
  for (std::uint64_t seed = 1; seed <= maxSeed; ++seed) {
    PcgRandom random(seed);
    ManualClock clock;
    MemoryPrefs prefs;
    NullLog log;
    if (credit >= 0) prefs.Write({{"PCREDIT", credit}, {"PJACKPOT1", SlotConf::JackpotMin}});
    Slot slot(random, clock, prefs, log);
    slot.tryInit();
    if (slot.Play() == 0 && handIs(slot)) return seed;
  }
  ADD_FAILURE() << "no seed up to " << maxSeed << " deals such a hand";
  return 0;
}

class AppFixture {
 public:
  // prefs: a store shared with an earlier run (a restart), or null for one of its own.
  explicit AppFixture(std::uint64_t seed = 1, AppSetup setup = {}, MemoryPrefs* shared = nullptr)
      : prefs(shared != nullptr ? *shared : ownPrefs),
        random(seed),
        language(backend.language),
        mute(backend.audio) {
    backend.language.Set(setup.language);
    SoundBank::Install(backend.audio, "");
    // A save holds the jackpot too; without it the engine takes the store for a first start.
    if (setup.credit >= 0)
      prefs.Write({{"PCREDIT", setup.credit}, {"PJACKPOT1", SlotConf::JackpotMin}});
    Backend services = backend.Services();
    services.audio = &mute;
    services.ads = setup.ads == AppSetup::Ads::headless ? static_cast<AdsSdk*>(&backend.ads)
                   : setup.ads == AppSetup::Ads::local  ? static_cast<AdsSdk*>(&local)
                                                        : nullptr;
    app = std::make_unique<App>(services);
    local.AttachTo(app->Overlay());
    GameScene::Options options;
    options.settings = setup.settings;
    options.keyHints = setup.keyHints;
    options.mute = &mute;
    if (setup.ads == AppSetup::Ads::local)
      options.adClose = [this]() -> Node* {
        return local.FullScreenShown() ? local.CloseButton() : nullptr;
      };
    parts = GameScene::Build(*app, random, prefs, options);
    main = parts.main;
    game = parts.table.game;
    Step();  // the scene starts
  }
  ~AppFixture() { app.reset(); }  // sequences and scene go before the services they use

  void Step(int frames = 1, float dt = frameTime) { backend.Step(*app, dt, frames); }
  bool StepUntil(const std::function<bool()>& done, float seconds = 120) {
    return backend.StepUntil(*app, done, seconds, frameTime);
  }
  void Press(Key key) {
    backend.events.KeyDown(key);
    Step();
  }
  void Tap(const Button* button) {
    ASSERT_NE(button, nullptr);
    backend.Tap(*app, *button->Owner());
    Step();
  }
  // Frames until the table waits for the player: no drop, no count-up, no bonus game.
  bool Settle(float seconds = 300) {
    return StepUntil(
        [&] {
          return !game->ballDropping && !game->prizePaying && !game->jackpotPaying &&
                 !game->soundPlaying;
        },
        seconds);
  }
  // To the table, and a hand played up to the moment the table waits for the player.
  void PlayHand() {
    main->OnClickMainGame();
    Step();
    game->OnClickPlay(true);
    ASSERT_TRUE(Settle());
  }

  // The live screen: "menu", "table", "help", "credit", or "" when there is not exactly one.
  std::string Screen() const {
    std::string live;
    int count = 0;
    for (const auto& [node, name] :
         {std::pair{main->screenMenu, "menu"}, std::pair{main->screenMainGame, "table"},
          std::pair{main->screenHelp, "help"}, std::pair{main->screenMoreCredit, "credit"}})
      if (node->ActiveSelf()) {
        live = name;
        ++count;
      }
    return count == 1 ? live : "";
  }
  int Clicks() const {
    return static_cast<int>(backend.audio.PlayCount(parts.audio->sndMenuButton));
  }
  int AdCalls(const std::string& call) const {
    int n = 0;
    for (const std::string& c : backend.ads.calls) n += c == call ? 1 : 0;
    return n;
  }
  Slot& slot() { return game->slot; }
  const std::string& TableCredit() const {
    return game->displayHolder->Child(0)->GetComponent<Text>()->text;
  }

  HeadlessBackend backend;
  MemoryPrefs ownPrefs;
  MemoryPrefs& prefs;
  PcgRandom random;
  LanguageSourceScope language;
  MuteSwitch mute;
  LocalAdsSdk local{{.loadDelay = 0.1f, .look = ScreenLook::adStandIn}};
  std::unique_ptr<App> app;
  GameScene::Parts parts;
  MainCtrl* main = nullptr;
  GameCtrl* game = nullptr;
};

}  // namespace app_test
