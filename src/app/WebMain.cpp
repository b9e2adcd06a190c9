// bingo-cascade in the browser: the same scene as the desktop program, opening on the menu, on
// the web backend, one frame per animation frame of the page. The page's address may carry
// ?seed=S to replay a session, as --seed does on the desktop. A page that is closed or left
// settles the hand in play first, as the desktop program does when it quits.
#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <cmath>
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
#include "platform/core/Text.h"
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
// Hidden or in portrait: the game stands still.
EM_JS(int, BcPaused, (), { return BcHost.paused() ? 1 : 0; });
// On a touch screen, a button's touch area: 44 CSS pixels square at least, in canvas pixels.
EM_JS(float, BcTouchReach, (), { return BcHost.touchReach(); });
// 9 CSS pixels in canvas pixels: the smallest text a phone's player reads.
EM_JS(int, BcReadablePx, (), { return Math.round(9 * (window.devicePixelRatio || 1)); });
// clang-format on

namespace {

constexpr const char* assets = "/assets";
// Frames in a row that draw nothing before the game leaves the page's frames, and how often it
// runs then.
constexpr int quietFrames = 6;
constexpr double idleTickMs = 1000.0 / 15;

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
  double lastMs = -1;  // the time of the last frame, -1 before the first and after a pause
  bool soundsMade = false;
  bool idle = false;    // off the page's frames, on the idle timer
  int quietFrames = 0;  // frames in a row that drew nothing
  std::intptr_t idleGeneration = 0;
};

WebGame* game = nullptr;

// One frame of the game at nowMs; whether it drew anything.
bool RunFrame(double nowMs) {
  WebGame& g = *game;
  // In portrait (or hidden) no frame runs; back in landscape the game goes on where it was.
  if (BcPaused() != 0) {
    g.lastMs = -1;
    return false;
  }
  if (g.lastMs < 0) g.lastMs = nowMs;
  const std::int64_t drawn = g.backend.Draw().Counters().framesDrawn;
  g.backend.Events().Fit();
  g.app->SetTouchReach(BcTouchReach());
  g.backend.Draw().SetReadablePx(BcReadablePx());
  g.app->Frame(static_cast<float>((nowMs - g.lastMs) / 1000.0));
  g.lastMs = nowMs;
  // As on the desktop, the clips are made after the first frame (here the first that shows all
  // its pictures): the table is silent until the player acts.
  if (!g.soundsMade && g.backend.Draw().LastFrameComplete()) {
    g.soundsMade = true;
    SoundBank::Install(*g.mute, std::string(assets) + "/sounds");
    return true;
  }
  if (g.soundsMade && !g.backend.Sprites().AllLoaded()) {
    // The pictures no screen has asked for yet, a few a frame after the first.
    g.backend.Sprites().LoadSome(8);
    return true;
  }
  return !g.soundsMade || g.backend.Draw().Counters().framesDrawn != drawn;
}

void OnIdleTick(void* generation);

// A screen that has not changed for a while leaves the page's frames: the game then runs a few
// times a second off a timer, so that its clocks go on, until a frame draws something or the
// player acts (WebWake), when it is back on every frame of the page.
EM_BOOL OnAnimationFrame(double nowMs, void*) {
  WebGame& g = *game;
  g.quietFrames = RunFrame(nowMs) ? 0 : g.quietFrames + 1;
  if (g.quietFrames < quietFrames) return EM_TRUE;
  g.idle = true;
  // The timer's user data carries the idle spell's number, never dereferenced.
  emscripten_set_timeout(
      OnIdleTick, idleTickMs,
      reinterpret_cast<void*>(++g.idleGeneration));  // NOLINT(performance-no-int-to-ptr)
  return EM_FALSE;
}

void Wake() {
  WebGame& g = *game;
  if (!g.idle) return;
  g.idle = false;
  g.quietFrames = 0;
  emscripten_request_animation_frame_loop(OnAnimationFrame, nullptr);
}

void OnIdleTick(void* generation) {
  WebGame& g = *game;
  if (!g.idle || reinterpret_cast<std::intptr_t>(generation) != g.idleGeneration) return;
  if (RunFrame(emscripten_get_now())) {
    Wake();
    return;
  }
  emscripten_set_timeout(OnIdleTick, idleTickMs, generation);
}

}  // namespace

// The page is hidden, frozen, closed, reloaded or left: the hand in play is settled as a quit
// settles it on the desktop, so that what it has won is saved even if the browser then kills the
// tab. An extra-ball offer the table can end is ended as CANCEL ends it, so that the table is
// between hands when the player comes back.
extern "C" EMSCRIPTEN_KEEPALIVE void WebPageHidden() {
  if (!game || !game->scene.main) return;
  if (GameCtrl* gc = game->scene.table.game; gc && gc->slot.data.state == SlotState::EXTRA &&
                                             !gc->ballDropping && !gc->soundPlaying &&
                                             !gc->prizePaying && !gc->jackpotPaying) {
    gc->OnClickPlay(false);
  }
  game->scene.main->OnQuit();
}

namespace {

// text as the inside of a JSON string.
std::string JsonText(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  return out;
}

// The texts of the last frame under 9 CSS pixels, as JSON objects {text, px}.
std::string SmallTexts() {
  std::string out;
  for (const WebRenderer::SmallText& t : game->backend.Draw().SmallTexts()) {
    out += (out.empty() ? "{" : ",{") + std::string("\"text\":\"") + JsonText(t.utf8) +
           "\",\"px\":" + std::to_string(t.px) + "}";
  }
  return out;
}

// The menu's PLAY label as drawn: the game's language, as the page's tests see it.
std::string PlayLabel() {
  const Button* play = game->scene.menu.play;
  const Node* label = play ? play->Owner()->Child(0) : nullptr;
  const Text* text = label ? label->GetComponent<Text>() : nullptr;
  return text ? JsonText(text->text) : "";
}

}  // namespace

// The player touched, clicked or pressed a key, or the page changed size or came back: the game
// runs on every frame of the page again.
extern "C" EMSCRIPTEN_KEEPALIVE void WebWake() {
  if (game) Wake();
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
        ",\"pending\":" +
        std::to_string(gc.slot.data.state == SlotState::EXTRA ? gc.slot.GetPrize(gc.slot.result)
                                                              : 0) +
        ",\"drawn\":" + std::to_string(game->backend.Draw().Counters().framesDrawn) +
        ",\"pixelsDrawn\":" + std::to_string(game->backend.Draw().Counters().pixelsDrawn) +
        ",\"smallTexts\":[" + SmallTexts() + "]" + ",\"screen\":\"" + screen + "\"" +
        ",\"playLabel\":\"" + PlayLabel() + "\"" +
        ",\"frames\":" + std::to_string(game->app->FrameCount()) + ",\"buttons\":[";
  // The menu's PLAY, the table's panel, then the table's MENU and HELP.
  std::array<const Button*, 10> buttons{scene.menu.play};
  std::copy(gc.buttonList.begin(), gc.buttonList.end(), buttons.begin() + 1);
  buttons[8] = scene.tableMenu;
  buttons[9] = scene.tableHelp;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const Button* button = buttons[i];
    const Node* node = button ? button->Owner() : nullptr;
    const Vec2 at = node ? game->app->ScreenPoint(*node) : Vec2{-1, -1};
    const Vec2 corner =
        node ? game->app->ScreenPoint(*node, {node->size.x / 2, node->size.y / 2}) : at;
    const bool live = node && node->IsLive() && button->interactable;
    out += (i ? ",{" : "{") + std::string("\"x\":") + std::to_string(at.x) +
           ",\"y\":" + std::to_string(at.y) +
           ",\"w\":" + std::to_string(2 * std::fabs(corner.x - at.x)) +
           ",\"h\":" + std::to_string(2 * std::fabs(corner.y - at.y)) +
           ",\"live\":" + (live ? "true" : "false") + "}";
  }
  out += "]}";
  return out.c_str();
}

int main() {  // NOLINT(bugprone-exception-escape): the browser build has no exceptions
  const std::uint64_t seed = Seed();
  game = new WebGame(seed);  // for the page's lifetime
  WebGame& g = *game;
  g.log.Line("bingo-cascade: seed " + std::to_string(seed));

  g.prefs = WebPrefs::Open(g.log);

  Backend services = g.backend.Services();
  g.mute = std::make_unique<MuteSwitch>(*services.audio);
  services.audio = g.mute.get();
  services.ads = &g.ads;
  g.app = std::make_unique<App>(services);
  g.ads.AttachTo(g.app->Overlay());
  // The page's language for the game's whole life: main() returns and the game goes on.
  Language::SetSource(services.language);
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
