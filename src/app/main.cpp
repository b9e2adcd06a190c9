// bingo-cascade: the whole game in a window on the desktop backend, opening on the menu.
//   --seed S       the engine's random source starts from S (else a random seed; either way
//                  one line on standard error names it, so a session can be played again)
//   --simulator    the table with its simulator panel: PLAY runs the payout simulator
//   --autoplay     straight to the table, with auto play on
//   --windowed     in a window (the default), against a --fullscreen given before
//   --data-dir DIR where the game is saved (default $XDG_DATA_HOME/bingo-cascade)
//   --setting KEY=VALUE   more-games-url, social-url, banner-unit, interstitial-unit,
//                  rewarded-unit (see ShellSettings)
//   --version      the version, and nothing else
//   --recall, --recall-json   the kept hands of the saved game, as text or JSON, and nothing else
//   --screenshot FILE --frames N   N frames of 1/60 s offscreen, the last one written as a PNG;
//   --shot FRAME:FILE   (again and again) more frames written on the way, in the same run;
//   --press FRAME:KEY   (again and again) a key pressed at that frame, as the player would;
//   --quit-after N quit after N frames (to time the start), also offscreen.
//                  Such runs keep the game in memory and leave the saved game alone, unless
//                  --data-dir names a folder for them.
// and the desktop options (window, language, software renderer, sound, assets), and those of a
// run that is recorded, replayed, headless or played by the monkey (see RunOptions).
// However the program ends (the window closed, SIGINT, SIGTERM, the last frame of a run), a
// hand still in play is settled first: pending bonus picks made, the extra phase ended and paid.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ads/AdStandInTexts.h"
#include "app/DesktopOptions.h"
#include "app/ProgramHost.h"
#include "app/ProgramRun.h"
#include "app/RecallPrint.h"
#include "app/RunOptions.h"
#include "base/PrefsStore.h"
#include "engine/Slot.h"
#include "platform/ads/LocalAdsSdk.h"
#include "platform/core/App.h"
#include "platform/core/HostConfig.h"
#include "platform/core/Key.h"
#include "platform/prefs-sqlite/SqlitePrefs.h"
#include "platform/services/FolderLock.h"
#include "platform/services/MemoryPrefs.h"
#include "platform/services/PcgRandom.h"
#include "platform/services/StderrLog.h"
#include "platform/services/SystemClock.h"
#include "screens/GameScene.h"
#include "screens/MainCtrl.h"
#include "screens/MuteSwitch.h"
#include "sound/SoundBank.h"
#include "table/GameCtrl.h"
#include "texts/Language.h"
#include "texts/LanguageSourceScope.h"
#include "ui/ScreenLook.h"

namespace {

bool HasSprites(const std::filesystem::path& folder) {
  std::error_code error;
  return std::filesystem::is_directory(folder / "sprites", error);
}

// A sprites/ folder with something in it.
bool HasPictures(const std::filesystem::path& folder) {
  std::error_code error;
  return HasSprites(folder) &&
         std::filesystem::directory_iterator(folder / "sprites", error) !=
             std::filesystem::directory_iterator() &&
         !error;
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

// The keys a --press may name, as the player's keyboard gives them.
Key KeyNamed(std::string_view name) {
  static const std::map<std::string_view, Key> named = {
      {"Escape", Key::Escape}, {"Enter", Key::Enter}, {"Space", Key::Space}, {"Left", Key::Left},
      {"Right", Key::Right},   {"Up", Key::Up},       {"Down", Key::Down},   {"Plus", Key::Plus},
      {"Minus", Key::Minus},   {"F11", Key::F11}};
  if (const auto it = named.find(name); it != named.end()) return it->second;
  if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z')
    return static_cast<Key>(static_cast<int>(Key::A) + (name[0] - 'A'));
  if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
    return static_cast<Key>(static_cast<int>(Key::Num0) + (name[0] - '0'));
  return Key::None;
}

// "FRAME:TEXT" with FRAME from 1; false when it is not.
bool FrameAndText(const std::string& step, int& frame, std::string& text) {
  const std::size_t colon = step.find(':');
  if (colon == std::string::npos || colon + 1 >= step.size()) return false;
  const auto [end, fault] = std::from_chars(step.data(), step.data() + colon, frame);
  if (fault != std::errc{} || end != step.data() + colon || frame < 1 || frame > 10'000'000)
    return false;
  text = step.substr(colon + 1);
  return true;
}

// The frames the --shot and --press options name.
std::vector<int> FramesOf(const std::vector<std::pair<int, std::string>>& shots,
                          const std::vector<std::pair<int, Key>>& presses) {
  std::vector<int> frames;
  frames.reserve(shots.size() + presses.size());
  for (const auto& [frame, file] : shots) frames.push_back(frame);
  for (const auto& [frame, key] : presses) frames.push_back(frame);
  return frames;
}

std::vector<std::string> PicturesOf(const std::string& screenshot,
                                    const std::vector<std::pair<int, std::string>>& shots) {
  std::vector<std::string> files;
  if (!screenshot.empty()) files.push_back(screenshot);
  for (const auto& [frame, file] : shots) files.push_back(file);
  return files;
}

// Why a picture cannot be written at file for its folder's sake ("" when it may be).
std::string UnwritableFolder(const std::string& file) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path parent = fs::path(file).parent_path();
  if (fs::is_directory(file, ec)) return "it is a folder";
  if (!parent.empty() && !fs::is_directory(parent, ec)) return "no such folder";
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  StderrLog log;
  DesktopOptions options;
  std::uint64_t seed = 0;
  bool seedGiven = false;
  bool simulator = false;
  bool autoplay = false;
  bool windowed = false;
  bool version = false;
  bool recall = false;
  bool recallJson = false;
  int quitAfter = 0;
  std::string dataDir;
  ShellSettings settings;
  std::vector<std::pair<int, std::string>> shots;  // frame, file
  std::vector<std::pair<int, Key>> presses;        // frame, key
  RunOptions runOptions;
  const auto outcome = DesktopOptions::Parse(argc, argv, options, [&](CLI::App& app) {
    app.add_option("--seed", seed, "the engine's random seed (default: a random one)")
        ->check([](const std::string& text) {
          // "-3" would wrap round to a seed nobody gave.
          const std::string largest = "18446744073709551615";
          const bool digits = !text.empty() && text.find_first_not_of("0123456789") == text.npos;
          const bool fits =
              text.size() < largest.size() || (text.size() == largest.size() && text <= largest);
          return digits && fits ? std::string() : "a whole number from 0 to " + largest;
        })
        ->each([&](const std::string&) { seedGiven = true; });
    app.add_flag("--simulator", simulator, "the simulator panel: PLAY runs the payout simulator");
    app.add_flag("--autoplay", autoplay, "straight to the table, with auto play on");
    app.add_flag("--windowed", windowed, "in a window (the default)")
        ->excludes(app.get_option("--fullscreen"));
    app.add_flag("--version", version, "print the version and quit");
    app.add_flag("--recall", recall, "print the last hands kept, one block per hand, and quit");
    app.add_flag("--recall-json", recallJson, "print the last hands kept as JSON, and quit")
        ->excludes(app.get_option("--recall"));
    app.add_option("--data-dir", dataDir,
                   "the folder where the game is saved (default $XDG_DATA_HOME/bingo-cascade)")
        ->check([](const std::string& dir) {
          return dir.empty() ? std::string("an empty folder name") : std::string();
        });
    app.add_option_function<std::vector<std::string>>(
           "--setting",
           [&settings](const std::vector<std::string>& all) {
             for (const std::string& s : all) {
               const std::string why = settings.Apply(s);
               if (!why.empty()) throw CLI::ValidationError("--setting", why);
             }
           },
           "KEY=VALUE: more-games-url, social-url, banner-unit, interstitial-unit, rewarded-unit")
        ->type_name("KEY=VALUE");
    app.add_option_function<std::vector<std::string>>(
           "--shot",
           [&shots](const std::vector<std::string>& all) {
             for (const std::string& s : all) {
               int frame = 0;
               std::string file;
               if (!FrameAndText(s, frame, file))
                 throw CLI::ValidationError("--shot", "expected FRAME:FILE, as in 120:menu.png");
               shots.emplace_back(frame, file);
             }
           },
           "FRAME:FILE, again and again: write that frame too (an offscreen run)")
        ->type_name("FRAME:FILE");
    app.add_option_function<std::vector<std::string>>(
           "--press",
           [&presses](const std::vector<std::string>& all) {
             for (const std::string& s : all) {
               int frame = 0;
               std::string name;
               const Key key = FrameAndText(s, frame, name) ? KeyNamed(name) : Key::None;
               if (key == Key::None)
                 throw CLI::ValidationError(
                     "--press",
                     "expected FRAME:KEY, KEY one of A-Z, 0-9, Escape, Enter, Space, "
                     "Left, Right, Up, Down, Plus, Minus, F11");
               presses.emplace_back(frame, key);
             }
           },
           "FRAME:KEY, again and again: press the key at that frame (an offscreen run)")
        ->type_name("FRAME:KEY");
    app.add_option("--quit-after", quitAfter, "quit after this many frames (to time the start)")
        ->check(CLI::Range(1, 1000000));
    RunOptions::Add(app, runOptions);
  });
  if (!outcome.run) {
    // The help as it is; a complaint quotes the option's bytes, made printable.
    if (outcome.exitCode == 0)
      std::printf("%s\n", outcome.message.c_str());
    else
      log.Line(outcome.message);
    return outcome.exitCode;
  }
  if (version) {
    std::printf("bingo-cascade %s\n", GameScene::Version());
    return 0;
  }
  if (recall || recallJson) {
    std::unique_ptr<PrefsStore> store =
        dataDir.empty() ? SqlitePrefs::OpenDefault(log) : SqlitePrefs::Open(dataDir, log);
    PcgRandom unused(0);
    SystemClock clock;
    Slot slot(unused, clock, *store, log);
    const std::vector<HandRecord> hands = slot.KeptHands();
    std::fputs((recall ? RecallPrint::Text(hands) : RecallPrint::Json(hands)).c_str(), stdout);
    return 0;
  }
  if (windowed) options.fullScreen = false;
  ProgramRun run(runOptions, log);
  if (const int refused = run.Prepare(seed, seedGiven, simulator, autoplay, options); refused != 0)
    return refused;
  const bool screenshot = !options.screenshot.empty();
  const bool unattended = screenshot || quitAfter > 0 || !shots.empty() || !presses.empty();
  // A shot or a press past the last frame would never happen: refused, not dropped.
  const int lastFrame = runOptions.framesGiven ? options.frames : quitAfter > 0 ? quitAfter : 0;
  for (const int at : FramesOf(shots, presses)) {
    if (lastFrame > 0 && at > lastFrame) {
      log.Line("bingo-cascade: --shot or --press at frame " + std::to_string(at) +
               ", after the last frame (" + std::to_string(lastFrame) + ")");
      return 2;
    }
  }
  // A picture that could not be written in a folder is told before any frame runs.
  for (const std::string& file : PicturesOf(options.screenshot, shots)) {
    if (const std::string why = UnwritableFolder(file); !why.empty()) {
      log.Line("screenshot: cannot write " + file + ": " + why);
      return 1;
    }
  }
  const std::string assets = AssetsFolder(options.assets, argv[0]);
  if (!HasPictures(assets)) {
    // Without them every picture would be its own line and the table a blank one.
    log.Line("bingo-cascade: --assets " + assets + ": no pictures there (no sprites/ folder)");
    return 2;
  }
  // Two games on one data folder would overwrite each other's saves: the second is refused,
  // before any window opens. Runs kept in memory take no lock.
  std::unique_ptr<FolderLock> folderLock;
  if (!run.OwnStore() && (!dataDir.empty() || !(unattended || run.Headless()))) {
    const std::filesystem::path folder =
        !dataDir.empty() ? std::filesystem::path(dataDir) : SqlitePrefs::DefaultFolder();
    std::string why;
    if (!folder.empty() && !(folderLock = FolderLock::Take(folder, why))) {
      log.Line("bingo-cascade: cannot start: " + why);
      return 2;
    }
  }
  if (!seedGiven) seed = (std::uint64_t{std::random_device{}()} << 32) | std::random_device{}();
  std::fprintf(stderr, "bingo-cascade: seed %llu\n", static_cast<unsigned long long>(seed));

  HostConfig config;
  config.window = {options.windowWidth, options.windowHeight};
  config.fullScreen = options.fullScreen;
  config.software = options.software;
  config.noSound = options.noSound || unattended;
  config.offscreenWithoutDisplay = unattended;
  config.vsync = options.vsync && !unattended;  // nobody watches these runs
  config.assets = assets;
  config.language = options.language;
  std::string error;
  auto backend = run.Headless() ? ProgramHost::Headless(config, log)
                                : ProgramHost::Desktop(config, log, error);
  if (!backend) {
    log.Line(error);
    return 1;
  }
  PcgRandom random(seed);
  std::unique_ptr<PrefsStore> prefs;
  if (run.OwnStore()) {
    // a replay plays on a store of its own, made by run.Store below
  } else if (!dataDir.empty()) {
    prefs = SqlitePrefs::Open(dataDir, log);
  } else if (unattended || run.Headless()) {
    prefs = std::make_unique<MemoryPrefs>();
  } else {
    prefs = SqlitePrefs::OpenDefault(log);
  }
  prefs = run.Store(std::move(prefs));

  LocalAdsSdk ads({.look = ScreenLook::adStandIn});
  Backend services = backend->Services();
  MuteSwitch mute(*services.audio);
  mute.deviceSilent = !backend->SoundDevice();
  services.audio = &mute;
  services.ads = &ads;
  run.Wrap(services, *prefs, seed, autoplay, simulator);
  // Every label asks this service for the language (the system's, or --lang).
  const LanguageSourceScope language(*services.language);
  App app(services);
  ads.AttachTo(app.Overlay());
  ads.SetTexts(AdStandInTexts(Language::GetLanguageId()));
  GameScene::Options sceneOptions;
  sceneOptions.simulator = simulator;
  sceneOptions.animalSeed = seed + 1;
  sceneOptions.settings = settings;
  sceneOptions.mute = &mute;
  sceneOptions.adClose = [&ads]() -> Node* {
    return ads.FullScreenShown() ? ads.CloseButton() : nullptr;
  };
  const GameScene::Parts scene = GameScene::Build(app, random, *prefs, sceneOptions);
  run.Attach(app, scene);

  // The frames of an unattended run: to the last frame asked for by any of its options.
  int frames = screenshot || runOptions.framesGiven ? options.frames
               : quitAfter > 0                      ? quitAfter
                                                    : 1;
  for (const auto& [frame, file] : shots) frames = std::max(frames, frame);
  for (const auto& [frame, key] : presses) frames = std::max(frames, frame);
  if (quitAfter > 0) frames = std::min(frames, quitAfter);
  auto frameOf = [&](int frame) {
    for (const auto& [at, key] : presses)
      if (at == frame) app.Keys().Press(key);
    for (const auto& [at, file] : shots)
      if (at == frame) backend->Capture(file);
    if (screenshot && frame == frames) backend->Capture(options.screenshot);
  };

  // The first frame starts the scene and shows the menu; the clips are made after it, since
  // nothing sounds before the player acts.
  frameOf(1);
  app.Frame(0);
  if (unattended && frames == 1) {
    scene.main->OnQuit();
    return run.Finish(backend->CapturesWritten() ? 0 : 1);
  }
  run.InstallSounds(*services.audio, assets + "/sounds");
  if (autoplay) {
    scene.main->OnClickMainGame();
    app.Frame(0);  // the table starts, then auto play goes on
    scene.table.game->OnClickAuto();
  }

  if (!unattended) {
    const int status = run.Loop(app, *backend);
    scene.main->OnQuit();
    return run.Finish(status);
  }
  for (int frame = 2; frame <= frames && !app.QuitRequested(); ++frame) {
    frameOf(frame);
    app.Frame(1.0f / 60.0f);
  }
  scene.main->OnQuit();
  return run.Finish(backend->CapturesWritten() ? 0 : 1);
}
