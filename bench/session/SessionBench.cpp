// bench-session: a long session's resources on the desktop backend. Ten minutes (by default) of
// auto play at the fastest speed, buying every extra ball, in the whole game scene on SDL's
// offscreen driver with the software renderer at 1280 x 720, in frames of 1/60 s; what auto play
// leaves to the player (an interstitial to close, a door to pick, a ball to scratch open, a long
// count-up to cut short) is done as a player would, and auto play put back on. For every minute of
// play it prints the resident size, the textures the renderer holds, its cached texts and the fonts
// open (and the hands, bonus games and jackpots so far), then how each went after the first minute.
// A benchmark, not a test: it prints figures and ends with status 0 when it could run.
//   bench-session [--minutes M]
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bonus/Bonus1.h"
#include "help/HelpCtrl.h"
#include "platform/ads/LocalAdsSdk.h"
#include "platform/core/App.h"
#include "platform/core/Button.h"
#include "platform/core/Node.h"
#include "platform/sdl/OffscreenDesktop.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlText.h"
#include "platform/services/MemoryPrefs.h"
#include "platform/services/PcgRandom.h"
#include "platform/services/StderrLog.h"
#include "screens/GameScene.h"
#include "screens/MainCtrl.h"
#include "screens/MuteSwitch.h"
#include "sound/SoundBank.h"
#include "table/GameCtrl.h"
#include "texts/LanguageSourceScope.h"
#include "ui/ScreenLook.h"

namespace {

constexpr float frameTime = 1.0f / 60;

std::int64_t ResidentKiB() {
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm == nullptr) return 0;
  long long pages = 0, resident = 0;
  const int read = std::fscanf(statm, "%lld %lld", &pages, &resident);
  std::fclose(statm);
  return read == 2 ? resident * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

struct Sample {
  int minute = 0;
  std::int64_t residentKiB = 0;  // at the minute's end
  std::int64_t textures = 0;     // the most held at any second of the minute
  std::int64_t texts = 0;        // the same
  std::int64_t fonts = 0;        // at the minute's end
  std::uint32_t hands = 0;
  std::uint32_t jackpots = 0;
  int bonusGames = 0;
};

// How a figure went after the first minute: where it stood at minute 2 and at the end, its high
// and when, and whether the last minute set a new high beyond slack (a leak sets one minute
// after minute; something first seen late, a jackpot's banner say, raises it once).
std::string Course(const std::vector<Sample>& samples, std::int64_t Sample::*figure,
                   std::int64_t slack) {
  if (samples.size() < 3) return "too short to tell";
  std::int64_t before = INT64_MIN;  // the high of minutes 2 to the one before the last
  std::size_t highAt = 1;
  for (std::size_t i = 1; i + 1 < samples.size(); ++i) {
    if (samples[i].*figure > before) highAt = i;
    before = std::max(before, samples[i].*figure);
  }
  const std::int64_t last = samples.back().*figure;
  if (last > before) highAt = samples.size() - 1;
  return std::to_string(samples[1].*figure) + " at minute 2, " + std::to_string(last) +
         " at the end, high " + std::to_string(std::max(before, last)) + " at minute " +
         std::to_string(samples[highAt].minute) + ": " +
         (last <= before + slack ? "no new high at the end" : "STILL GROWING at the end");
}

}  // namespace

int main(int argc, char** argv) {
  int minutes = 10;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--minutes") == 0 && i + 1 < argc) {
      minutes = std::max(2, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr, "usage: bench-session [--minutes M]\n");
      return 2;
    }
  }
  OffscreenDesktop::ChooseDrivers(false);
  StderrLog log;
  std::string error;
  auto backend =
      SdlBackend::Create(OffscreenDesktop::Config({1280, 720}, BC_SOURCE_ASSETS), log, error);
  if (!backend) {
    std::fprintf(stderr, "bench-session: %s\n", error.c_str());
    return 1;
  }

  // Credit enough for the whole session, so that auto play never waits for it.
  MemoryPrefs prefs;
  prefs.Write({{"PCREDIT", 50'000'000}, {"PLASTDAILY", 0}, {"PJACKPOT1", 40'000'000}});
  PcgRandom random(1);
  LocalAdsSdk ads({.look = ScreenLook::adStandIn});
  Backend services = backend->Services();
  MuteSwitch mute(*services.audio);
  services.audio = &mute;
  services.ads = &ads;
  const LanguageSourceScope language(*services.language);
  App app(services);
  ads.AttachTo(app.Overlay());
  GameScene::Options options;
  options.mute = &mute;
  options.adClose = [&ads]() -> Node* {
    return ads.FullScreenShown() ? ads.CloseButton() : nullptr;
  };
  const GameScene::Parts scene = GameScene::Build(app, random, prefs, options);
  GameCtrl& game = *scene.table.game;

  app.Frame(0);
  SoundBank::Install(mute, std::string(BC_SOURCE_ASSETS) + "/sounds");
  scene.main->OnClickMainGame();
  app.Frame(0);
  while (game.speedValue < 20) game.OnClickSpeed();
  while (scene.help.help->GetExtraAuto() < HelpCtrl::extraAutoMax)
    scene.help.help->OnClickExtra(true);
  game.OnClickAuto();

  std::printf(
      "minute  resident KiB  textures (most)  cached texts (most)  fonts  hands  bonus games  "
      "jackpots\n");
  std::vector<Sample> samples;
  Sample minute;
  int countingUp = 0;  // frames of the prize count-up so far
  int bonusGames = 0;
  bool inBonus = false;
  const long framesPerMinute = 60 * 60;
  for (long frame = 1; frame <= framesPerMinute * minutes; ++frame) {
    app.Frame(frameTime);
    // What a player does when the game waits for a person: close an advertisement, pick a door,
    // scratch a ball open (which stops auto play), and put auto play back on.
    if (ads.FullScreenShown() && ads.CloseButton() != nullptr) {
      if (Button* close = ads.CloseButton()->GetComponent<Button>()) close->Click();
    }
    if (scene.table.bonus1 != nullptr && scene.table.bonus1->isInBonus && !inBonus) ++bonusGames;
    inBonus = scene.table.bonus1 != nullptr && scene.table.bonus1->isInBonus;
    if (inBonus && frame % 30 == 0)
      scene.table.bonus1->OnBonusClick(static_cast<std::int32_t>(frame / 30 % 4));
    if (game.scretchBall >= 0 && frame % 6 == 0) game.OnClickExtra(true);
    // A big prize counts up for minutes; after three seconds the player asks for it at once.
    countingUp = game.prizePaying ? countingUp + 1 : 0;
    if (countingUp == 180) game.OnClickPlay(true);
    if (!game.autoGame && !ads.FullScreenShown()) game.OnClickAuto();
    if (frame % 60 == 0) {
      minute.textures =
          std::max(minute.textures, static_cast<std::int64_t>(backend->Draw().TexturesHeld()));
      minute.texts =
          std::max(minute.texts, static_cast<std::int64_t>(backend->Draw().TextsCached()));
    }
    if (frame % framesPerMinute == 0) {
      minute.minute = static_cast<int>(frame / framesPerMinute);
      minute.residentKiB = ResidentKiB();
      minute.fonts = static_cast<std::int64_t>(backend->Text().FontsOpen());
      minute.hands = game.slot.data.hands;
      minute.jackpots = game.slot.stats.jackpot1Count;
      minute.bonusGames = bonusGames;
      samples.push_back(minute);
      std::printf("%6d  %12lld  %15lld  %19lld  %5lld  %5u  %11d  %8u\n", minute.minute,
                  static_cast<long long>(minute.residentKiB),
                  static_cast<long long>(minute.textures), static_cast<long long>(minute.texts),
                  static_cast<long long>(minute.fonts), minute.hands, minute.bonusGames,
                  minute.jackpots);
      std::fflush(stdout);
      minute = {};
    }
  }
  // Memory within 2 MB (the allocator's own swings); the caches within a few entries.
  std::printf("resident KiB: %s\n", Course(samples, &Sample::residentKiB, 2048).c_str());
  std::printf("textures: %s\n", Course(samples, &Sample::textures, 16).c_str());
  std::printf("cached texts: %s\n", Course(samples, &Sample::texts, 16).c_str());
  std::printf("fonts: %s\n", Course(samples, &Sample::fonts, 0).c_str());
  scene.main->OnQuit();
  return 0;
}
