// bingo-cascade: the game table in a window on the desktop backend.
//   --seed S       the engine's random source starts from S (else a random seed; either way
//                  one line on standard error names it, so a session can be played again)
//   --simulator    the table with its simulator panel: PLAY runs the payout simulator
//   --autoplay     auto play on from the start
//   --screenshot FILE --frames N   N frames of 1/60 s offscreen, the last one written as a PNG;
//                  such a run keeps its credit in memory and leaves the saved game alone
//   --quit-after N quit after N frames (to time the start), also offscreen and in memory
// and the desktop options (window, language, software renderer, sound, assets).
#include <CLI/CLI.hpp>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/PrefsStore.h"
#include "platform/ads/LocalAdsSdk.h"
#include "platform/core/App.h"
#include "platform/core/Key.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlConfig.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/services/MemoryPrefs.h"
#include "platform/services/PcgRandom.h"
#include "platform/services/SqlitePrefs.h"
#include "platform/services/StderrLog.h"
#include "shell/DesktopOptions.h"
#include "shell/TableScene.h"
#include "sound/SoundBank.h"
#include "table/GameCtrl.h"

namespace {

bool HasSprites(const std::filesystem::path& folder) {
  std::error_code error;
  return std::filesystem::is_directory(folder / "sprites", error);
}

// The assets folder: the one named (default "assets" in the working folder), else the source
// tree's this program was built from, else "assets" beside the program itself.
std::string AssetsFolder(const std::string& chosen, const char* argv0) {
  if (HasSprites(chosen)) return chosen;
  if (chosen == "assets") {
#ifdef BC_ASSETS
    if (HasSprites(BC_ASSETS)) return BC_ASSETS;
#endif
    std::error_code error;
    const auto beside = std::filesystem::canonical(argv0, error).parent_path() / "assets";
    if (!error && HasSprites(beside)) return beside.string();
  }
  return chosen;
}

}  // namespace

int main(int argc, char** argv) {
  DesktopOptions options;
  std::uint64_t seed = 0;
  bool seedGiven = false;
  bool simulator = false;
  bool autoplay = false;
  int quitAfter = 0;
  const auto outcome = DesktopOptions::Parse(argc, argv, options, [&](CLI::App& app) {
    app.add_option("--seed", seed, "the engine's random seed (default: a random one)")
        ->each([&](const std::string&) { seedGiven = true; });
    app.add_flag("--simulator", simulator, "the simulator panel: PLAY runs the payout simulator");
    app.add_flag("--autoplay", autoplay, "auto play on from the start");
    app.add_option("--quit-after", quitAfter, "quit after this many frames (to time the start)")
        ->check(CLI::Range(1, 1000000));
  });
  if (!outcome.run) {
    std::fprintf(outcome.exitCode == 0 ? stdout : stderr, "%s\n", outcome.message.c_str());
    return outcome.exitCode;
  }
  if (!seedGiven) seed = (std::uint64_t{std::random_device{}()} << 32) | std::random_device{}();
  std::fprintf(stderr, "bingo-cascade: seed %llu\n", static_cast<unsigned long long>(seed));

  StderrLog log;
  const bool screenshot = !options.screenshot.empty();
  const bool unattended = screenshot || quitAfter > 0;
  const std::string assets = AssetsFolder(options.assets, argv[0]);
  SdlConfig config;
  config.window = {options.windowWidth, options.windowHeight};
  config.fullScreen = options.fullScreen;
  config.software = options.software;
  config.noSound = options.noSound || screenshot;
  config.offscreenWithoutDisplay = unattended;
  config.vsync = options.vsync && !unattended;  // nobody watches these runs
  config.assets = assets;
  config.language = options.language;
  std::string error;
  auto backend = SdlBackend::Create(config, log, error);
  if (!backend) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  PcgRandom random(seed);
  std::unique_ptr<PrefsStore> prefs;
  if (unattended)
    prefs = std::make_unique<MemoryPrefs>();
  else
    prefs = SqlitePrefs::OpenDefault(log);

  LocalAdsSdk ads;
  Backend services = backend->Services();
  services.ads = &ads;
  App app(services);
  ads.AttachTo(app.Overlay());
  const TableScene::Parts table =
      TableScene::Build(app, random, *prefs, {.simulator = simulator, .animalSeed = seed + 1});
  TableScene::BindKeys(app.Keys(), table);
  app.Keys().Bind(Key::Escape, [&app] { app.Quit(); });
  // The first frame starts the table and shows it; the clips are made after it, since the
  // table is silent until the player acts.
  const int frames = screenshot ? options.frames : quitAfter > 0 ? quitAfter : 1;
  if (screenshot && frames == 1) backend->Draw().CaptureNextFrame(options.screenshot);
  app.Frame(0);
  if (quitAfter == 1) return 0;
  SoundBank::Install(*services.audio, assets + "/sounds");
  if (autoplay) table.game->OnClickAuto();

  if (!unattended) return app.Run();
  for (int frame = 2; frame <= frames; ++frame) {
    if (screenshot && frame == frames) backend->Draw().CaptureNextFrame(options.screenshot);
    app.Frame(1.0f / 60.0f);
  }
  return 0;
}
