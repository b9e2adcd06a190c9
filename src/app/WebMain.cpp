// bingo-cascade in the browser: the same scene as the desktop program, opening on the menu, on
// the web backend, one frame per animation frame of the page. The page's address may carry
// ?seed=S to replay a session, as --seed does on the desktop. A page that is closed or left
// settles the hand in play first, as the desktop program does when it quits.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "ads/AdStandInTexts.h"
#include "base/PrefsStore.h"
#include "bonus/Bonus1.h"
#include "platform/ads/LocalAdsSdk.h"
#include "platform/core/App.h"
#include "platform/core/Button.h"
#include "platform/core/Node.h"
#include "platform/services/PcgRandom.h"
#include "platform/web/WebBackend.h"
#include "platform/web/WebLog.h"
#include "platform/web/WebPrefs.h"
#include "screens/GameScene.h"
#include "screens/MainCtrl.h"
#include "screens/MuteSwitch.h"
#include "sound/SoundBank.h"
#include "table/GameCtrl.h"
#include "texts/Language.h"
#include "ui/ScreenLook.h"

// clang-format off
// The seed from the page's address, or "" when there is none.
EM_JS(char*, BcSeedParameter, (), {
  const seed = new URLSearchParams(location.search).get("seed");
  return BcHost.newString(seed === null ? "" : seed);
});
// 1 on a touch screen with no fine pointer beside it (a phone, a tablet): no keyboard to name.
EM_JS(int, BcTouchOnly, (), {
  const any = (query) => window.matchMedia !== undefined && window.matchMedia(query).matches;
  return any("(any-pointer: coarse)") && !any("(any-pointer: fine)") ? 1 : 0;
});
// clang-format on

namespace {

constexpr const char* assets = "/assets";
// Frames wait this long at most for the browser to decode the pictures; a picture that is
// later still is drawn when it arrives.
constexpr double pictureWaitMs = 5000;

std::uint64_t Seed() {
  char* text = BcSeedParameter();
  const std::string given = text ? text : "";
  std::free(text);
  char* end = nullptr;
  const std::uint64_t seed = std::strtoull(given.c_str(), &end, 10);
  if (!given.empty() && end && *end == '\0') return seed;
  return (std::uint64_t{std::random_device{}()} << 32) | std::random_device{}();
}

// Everything the page keeps for as long as it is open.
struct WebGame {
  explicit WebGame(std::uint64_t seed) : random(seed), animalSeed(seed + 1) {}

  WebLog log;
  WebBackend backend{assets, log};
  PcgRandom random;
  std::uint64_t animalSeed;
  std::unique_ptr<PrefsStore> prefs;
  LocalAdsSdk ads{{.look = ScreenLook::adStandIn}};
  std::unique_ptr<MuteSwitch> mute;
  std::unique_ptr<App> app;
  GameScene::Parts scene;
  double startMs = 0;
  double lastMs = -1;  // the time of the last frame, -1 before the first
};

WebGame* game = nullptr;

EM_BOOL OnAnimationFrame(double nowMs, void*) {
  WebGame& g = *game;
  if (g.lastMs < 0) {
    // The first frame waits for the pictures, so that it shows the whole table.
    if (WebSprites::PicturesPending() > 0 && nowMs - g.startMs < pictureWaitMs) return EM_TRUE;
    g.lastMs = nowMs;
  }
  g.backend.Events().Fit();
  const bool first = g.app->FrameCount() == 0;
  g.app->Frame(static_cast<float>((nowMs - g.lastMs) / 1000.0));
  g.lastMs = nowMs;
  // As on the desktop, the clips are made after the first frame: the table is silent until the
  // player acts.
  if (first) SoundBank::Install(*g.mute, std::string(assets) + "/sounds");
  return EM_TRUE;
}

}  // namespace

// The page is closed, reloaded or left (pagehide): the hand in play is settled as a quit settles
// it on the desktop, so that what it has won is saved.
extern "C" EMSCRIPTEN_KEEPALIVE void WebPageHidden() {
  if (game && game->scene.main) game->scene.main->OnQuit();
}

// For the page's tests and the developer's console: the table's state as one JSON object, with
// the screen on show and each panel button's centre in canvas pixels (the menu's PLAY first).
extern "C" EMSCRIPTEN_KEEPALIVE const char* WebTableState() {
  static std::string out;
  if (!game || !game->scene.table.game) return "{}";
  const GameScene::Parts& scene = game->scene;
  const GameCtrl& gc = *scene.table.game;
  const char* screen = scene.table.table && scene.table.table->IsLive()   ? "table"
                       : scene.menu.screen && scene.menu.screen->IsLive() ? "menu"
                                                                          : "other";
  out = "{\"credit\":" + std::to_string(gc.slot.data.credit) +
        ",\"ballCount\":" + std::to_string(gc.slot.data.ballCount) +
        ",\"extra\":" + (gc.slot.data.state == SlotState::EXTRA ? "true" : "false") +
        ",\"dropping\":" + (gc.ballDropping ? "true" : "false") +
        ",\"paying\":" + (gc.prizePaying || gc.jackpotPaying ? "true" : "false") +
        ",\"bonus\":" + (scene.table.bonus1 && scene.table.bonus1->isInBonus ? "true" : "false") +
        ",\"screen\":\"" + screen + "\"" +
        ",\"frames\":" + std::to_string(game->app->FrameCount()) + ",\"buttons\":[";
  // The menu's PLAY, then the table's panel.
  std::array<const Button*, 8> buttons{scene.menu.play};
  std::copy(gc.buttonList.begin(), gc.buttonList.end(), buttons.begin() + 1);
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const Button* button = buttons[i];
    const Node* node = button ? button->Owner() : nullptr;
    const Vec2 at = node ? game->app->ScreenPoint(*node) : Vec2{-1, -1};
    const bool live = node && node->IsLive() && button->interactable;
    out += (i ? ",{" : "{") + std::string("\"x\":") + std::to_string(at.x) +
           ",\"y\":" + std::to_string(at.y) + ",\"live\":" + (live ? "true" : "false") + "}";
  }
  out += "]}";
  return out.c_str();
}

int main() {  // NOLINT(bugprone-exception-escape): the browser build has no exceptions
  const std::uint64_t seed = Seed();
  game = new WebGame(seed);  // for the page's lifetime
  WebGame& g = *game;
  g.log.Line("bingo-cascade: seed " + std::to_string(seed));
  g.startMs = emscripten_get_now();

  g.backend.Sprites().LoadAll();
  g.prefs = WebPrefs::Open(g.log);

  Backend services = g.backend.Services();
  g.mute = std::make_unique<MuteSwitch>(*services.audio);
  services.audio = g.mute.get();
  services.ads = &g.ads;
  g.app = std::make_unique<App>(services);
  g.ads.AttachTo(g.app->Overlay());
  g.ads.SetTexts(AdStandInTexts(Language::GetLanguageId()));
  GameScene::Options options;
  options.animalSeed = g.animalSeed;
  options.keyHints = BcTouchOnly() == 0;
  options.mute = g.mute.get();
  options.adClose = [] { return game->ads.FullScreenShown() ? game->ads.CloseButton() : nullptr; };
  g.scene = GameScene::Build(*g.app, g.random, *g.prefs, options);

  emscripten_request_animation_frame_loop(OnAnimationFrame, nullptr);
  return 0;
}
