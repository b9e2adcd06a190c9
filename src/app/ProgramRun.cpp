#include "app/ProgramRun.h"

#include <climits>
#include <csignal>
#include <cstdio>
#include <utility>

#include "app/DesktopOptions.h"
#include "app/ProgramHost.h"
#include "devrun/Monkey.h"
#include "devrun/MonkeyChecks.h"
#include "devrun/ReplayPlayer.h"
#include "devrun/ReplayRecorder.h"
#include "engine/Slot.h"
#include "help/HelpCtrl.h"
#include "platform/core/App.h"
#include "platform/core/WebAddress.h"
#include "platform/services/LoggedPrefs.h"
#include "platform/services/MemoryPrefs.h"
#include "platform/services/Printable.h"
#include "sound/SoundBank.h"
#include "table/GameCtrl.h"

#if defined(__SANITIZE_ADDRESS__)
#define BC_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BC_SANITIZED 1
#endif
#endif

namespace {

// A sanitizer keeps freed memory aside for a while, so resident size says nothing there.
#ifdef BC_SANITIZED
constexpr bool residentSizeMeans = false;
#else
constexpr bool residentSizeMeans = true;
#endif
constexpr std::int64_t memorySettledStep = 1000;
constexpr std::int64_t memoryGrowthKiB = 2048;

// Web pages asked for by a replay or the monkey are not the person's at the keyboard: taken as
// the desktop's opener takes them, and not opened.
class UnopenedPages final : public UrlOpener {
 public:
  bool Open(std::string_view url) override { return IsWebAddress(url); }
};

volatile std::sig_atomic_t stopRequested = 0;
void RequestStop(int) {
  stopRequested = 1;
}

// Made printable: the lines quote file names and a recording's own bytes.
void Say(const std::string& line) {
  std::fprintf(stderr, "bingo-cascade: %s\n", Printable(line).c_str());
}

}  // namespace

ProgramRun::ProgramRun(RunOptions runOptions, LogSink& logSink)
    : options(std::move(runOptions)), log(logSink) {}

ProgramRun::~ProgramRun() = default;

int ProgramRun::Prepare(std::uint64_t& engineSeed, bool& seedGiven, bool& simulator, bool& autoplay,
                        DesktopOptions& desktop) {
  if (options.framesGiven) options.frames = desktop.frames;
  if (!options.replay.empty()) {
    std::string why;
    auto replay = ReplayFile::Read(options.replay, why);
    if (!replay) {
      Say("cannot replay " + options.replay + ": " + why);
      return 2;
    }
    const ReplayStart& start = replay->start;
    engineSeed = start.seed;
    seedGiven = true;
    simulator = start.simulator;
    autoplay = start.autoplay;
    options.autoExtra = start.autoExtra;
    desktop.windowWidth = start.screen.width;
    desktop.windowHeight = start.screen.height;
    desktop.language = start.language;
    player = std::make_unique<ReplayPlayer>(std::move(*replay));
  }
  if (!options.record.empty()) {
    std::string why;
    recorder = ReplayRecorder::Open(options.record, log, why);
    if (!recorder) {
      Say("cannot record to " + options.record + ": " + why);
      return 2;
    }
  }
  if (!options.logSaves.empty()) {
    std::string why;
    // The store itself comes later; this only makes sure the file can be written.
    auto probe = LoggedPrefs::Open(options.logSaves, std::make_unique<MemoryPrefs>(), log, why);
    if (!probe) {
      Say("cannot log saves to " + options.logSaves + ": " + why);
      return 2;
    }
  }
  return 0;
}

bool ProgramRun::OwnStore() const {
  return player != nullptr;
}

std::unique_ptr<PrefsStore> ProgramRun::Store(std::unique_ptr<PrefsStore> store) {
  if (player) {
    auto own = std::make_unique<MemoryPrefs>();
    for (const ReplayStart::Saved& saved : player->Start().prefs)
      own->values.insert_or_assign(saved.key, saved.value);
    store = std::move(own);
  }
  if (!options.logSaves.empty()) {
    std::string why;
    auto told = LoggedPrefs::Open(options.logSaves, std::move(store), log, why);
    savesLog = told.get();
    if (told) return told;
    // Opened a moment ago in Prepare; a failure now leaves the saves untold, and says so.
    log.Line("saves: cannot log saves to " + options.logSaves + ": " + why);
    return std::make_unique<MemoryPrefs>();
  }
  return store;
}

void ProgramRun::Wrap(Backend& services, PrefsStore& store, std::uint64_t engineSeed, bool autoplay,
                      bool simulator) {
  seed = engineSeed;
  if (player || options.monkey > 0) {
    pages = std::make_unique<UnopenedPages>();
    services.urls = pages.get();
  }
  if (player) player->Begin(services);
  if (options.monkey > 0) {
    // The monkey's own draws, apart from the engine's and the bonus animals'.
    monkey = std::make_unique<Monkey>(engineSeed ^ 0x9e3779b97f4a7c15ULL);
    monkey->Begin(services);
  }
  if (recorder) {
    ReplayStart start;
    start.seed = engineSeed;
    start.language = services.language != nullptr ? services.language->Language() : "";
    start.autoplay = autoplay;
    start.autoExtra = options.autoExtra;
    start.simulator = simulator;
    // The saved state as the engine will find it: a key absent reads as either fallback.
    for (const char* key : {"PCREDIT", "PLASTDAILY", "PJACKPOT1"}) {
      const std::int32_t low = store.Read(key, INT32_MIN), high = store.Read(key, INT32_MAX);
      if (low == high) start.prefs.push_back({key, low});
    }
    recorder->Begin(services, std::move(start));
  }
}

void ProgramRun::Attach(App& app, const GameScene::Parts& parts) {
  scene = parts;
  const Slot& slot = parts.table.game->slot;
  if (player) player->Attach(app, slot);
  if (recorder) recorder->Attach(app, slot);
  if (monkey) {
    monkey->Attach(app);
    checks = std::make_unique<MonkeyChecks>(app, parts);
  }
  if (options.autoExtra > 0 && parts.help.help != nullptr) {
    // The help screen's own buttons step the value; their click is left out.
    HelpCtrl& help = *parts.help.help;
    AudioCtrl* click = std::exchange(help.audioCtrl, nullptr);
    while (help.GetExtraAuto() < options.autoExtra) help.OnClickExtra(true);
    help.audioCtrl = click;
  }
}

void ProgramRun::InstallSounds(AudioPlayer& audio, const std::string& soundsFolder) {
  if (!player && !recorder) {
    SoundBank::Install(audio, soundsFolder);
    return;
  }
  for (const PcmClip& clip : SoundBank::SynthesiseAll())
    audio.RegisterClip(clip.name, clip.samples, clip.sampleRate);
}

int ProgramRun::Loop(App& app, ProgramHost& host) {
  if (!options.Own()) return app.Run();
  if (options.headless) {
    // No window to close: the usual signals end the run as a closed window would.
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
  }
  FrameClock* realTime = app.Services().frameClock;
  double last = realTime != nullptr ? realTime->Seconds() : 0;
  std::int64_t step = 0;
  while (!app.QuitRequested() && stopRequested == 0 && !failed) {
    if (options.framesGiven && app.FrameCount() >= options.frames) break;
    float dt = 1.0f / 60.0f;
    if (player) {
      const auto next = player->NextTimeStep();
      if (!next) break;
      dt = *next;
    } else if (monkey) {
      if (step >= options.monkey) break;
      dt = monkey->Step();
    }
    if (!options.headless && !player && !monkey && !options.framesGiven) {
      // A player in a window: the frames take the time they take, as in the desktop loop.
      const double now = realTime != nullptr ? realTime->Seconds() : last;
      dt = static_cast<float>(now - last);
      last = now;
    }
    host.BeforeFrame(dt);
    app.Frame(dt);
    if (monkey && !MonkeyStep(app, ++step)) break;
  }
  if (monkey && !failed) {
    const GameCtrl& game = *scene.table.game;
    const std::int64_t resident = MonkeyChecks::ResidentKiB();
    std::string line = "monkey: seed " + std::to_string(seed) + ": " + std::to_string(step) +
                       " steps, " + std::to_string(game.slot.data.hands) + " hands, " +
                       std::to_string(game.slot.stats.extraBought) + " extra balls, " +
                       std::to_string(static_cast<std::int64_t>(app.Time())) +
                       " s of game time, every check held";
    if (residentAt1000 > 0)
      line += "; resident " + std::to_string(residentAt1000) + " KiB after step " +
              std::to_string(memorySettledStep) + ", " + std::to_string(resident) + " KiB now";
    log.Line(line);
    // Headless only: the desktop backend's textures and fonts come as new pictures and sizes are
    // first met (the long-session benchmark follows them).
    if (residentSizeMeans && options.headless && residentAt1000 > 0 &&
        resident - residentAt1000 > memoryGrowthKiB) {
      log.Line("monkey: seed " + std::to_string(seed) + ": resident memory grew by " +
               std::to_string(resident - residentAt1000) + " KiB between step " +
               std::to_string(memorySettledStep) + " and step " + std::to_string(step) +
               ", more than " + std::to_string(memoryGrowthKiB));
      failed = true;
    }
  }
  return 0;
}

bool ProgramRun::MonkeyStep(App&, std::int64_t step) {
  if (step == memorySettledStep) residentAt1000 = MonkeyChecks::ResidentKiB();
  const std::string why = checks->Check();
  if (why.empty()) return true;
  log.Line("monkey: seed " + std::to_string(seed) + " step " + std::to_string(step) + ": " + why +
           " (the step " + monkey->LastAction() + ")");
  log.Line("monkey: the same steps again: --headless --monkey " + std::to_string(step) +
           " --seed " + std::to_string(seed));
  failed = true;
  return false;
}

void ProgramRun::DumpState() const {
  const Slot& slot = scene.table.game->slot;
  std::printf("credit=%d jackpot1=%u hands=%u creditIn=%lld creditOut=%lld state=%s\n",
              slot.data.credit, slot.data.jackpot1, slot.data.hands,
              static_cast<long long>(slot.stats.creditIn),
              static_cast<long long>(slot.stats.creditOut),
              slot.data.state == SlotState::EXTRA ? "EXTRA" : "BET");
  std::fflush(stdout);
}

int ProgramRun::Finish(int status) {
  if (recorder) {
    std::string why;
    if (!recorder->Finish(why)) {
      if (!why.empty()) Say(why);
      failed = true;
    }
  }
  if (player) {
    player->Finish();
    if (!player->Divergence().empty()) {
      Say("the replay of " + options.replay + " went another way: " + player->Divergence());
      failed = true;
    }
  }
  if (savesLog != nullptr && savesLog->Failed()) failed = true;
  // After the hand in play was settled: the state the store holds from now on.
  if (options.dumpState) DumpState();
  return failed ? 1 : status;
}
