// The game table on the desktop backend's software renderer at 1920 x 1080 (offscreen):
//   BM_TableDropFrame  one frame while the balls drop, up to the present (hands are started,
//                      ended and paid between the timed frames); counters: the C++ allocations
//                      of steady frames (no text changed, no new picture rasterised), which
//                      must be 0, the frames that rasterised a picture, the mean
//                      time of steady frames and of frames in which a text changed, and the
//                      mean processor time of a frame (steadier than the time on a busy machine),
//                      the millions of pixels a frame blends and copies, and how many frames
//                      were drawn whole
//   BM_TableDropFrameWhole  the same, each frame drawn whole rather than where it changed
//   BM_ProgramStart    bingo-cascade from its spawn to the end of its first presented frame
//                      (--quit-after 1), ten starts, the median reported
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCount.h"
#include "TimedRenderer.h"
#include "platform/core/App.h"
#include "platform/core/Node.h"
#include "platform/core/Text.h"
#include "platform/sdl/OffscreenDesktop.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/services/MemoryPrefs.h"
#include "platform/services/PcgRandom.h"
#include "platform/services/StderrLog.h"
#include "screens/TableScene.h"
#include "table/GameCtrl.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Every text of the scene, to tell the frames in which one changed (its words or its colour).
void CollectTexts(const Node& node, std::vector<const Text*>& out) {
  for (std::size_t i = 0; i < node.ComponentCount(); ++i)
    if (const auto* t = dynamic_cast<const Text*>(node.ComponentAt(i))) out.push_back(t);
  for (std::size_t i = 0; i < node.ChildCount(); ++i) CollectTexts(*node.Child(i), out);
}
struct TextLook {
  std::string text;
  Color color;
  bool operator==(const TextLook& o) const {
    return text == o.text && color.r == o.color.r && color.g == o.color.g && color.b == o.color.b &&
           color.a == o.color.a;
  }
};
void Snapshot(const std::vector<const Text*>& texts, std::vector<TextLook>& out) {
  out.resize(texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) out[i] = {texts[i]->text, texts[i]->color};
}

struct Bench {
  Bench() {
    OffscreenDesktop::ChooseDrivers(false);
    HostConfig config = OffscreenDesktop::Config({1920, 1080}, BC_SOURCE_ASSETS);
    config.noSound = true;
    std::string error;
    backend = SdlBackend::Create(config, log, error);
    if (!backend) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return;
    }
    timed = std::make_unique<TimedRenderer>(backend->Draw());
    Backend services = backend->Services();
    services.renderer = timed.get();
    app = std::make_unique<App>(services);
    table = TableScene::Build(*app, random, prefs, {});
    for (int i = 0; i < 3; ++i) app->Frame(1.0f / 60);
    // One hand first: the pictures of the drop are rasterised once, as in a session.
    ToDrop();
    while (table.game->ballDropping) app->Frame(1.0f / 60);
    CollectTexts(app->Root(), texts);
  }

  // Frames, untimed, until a drop runs: the extra phase is ended, a count-up paid at once and
  // the next hand started.
  void ToDrop() {
    GameCtrl& game = *table.game;
    while (!game.ballDropping) {
      if (!game.soundPlaying) game.OnClickPlay(true);
      app->Frame(1.0f / 60);
    }
  }

  StderrLog log;
  PcgRandom random{7};
  MemoryPrefs prefs;
  std::unique_ptr<SdlBackend> backend;
  std::unique_ptr<TimedRenderer> timed;
  std::unique_ptr<App> app;
  TableScene::Parts table;
  std::vector<const Text*> texts;
};

Bench& Shared() {
  static Bench bench;
  return bench;
}

void DropFrames(benchmark::State& state, bool whole) {
  Bench& b = Shared();
  if (!b.app) {
    state.SkipWithError("SDL cannot start the offscreen video driver");
    return;
  }
  long steadyFrames = 0, steadyAllocations = 0, maxSteady = 0;
  double steadySeconds = 0, changingSeconds = 0, cpuSeconds = 0;
  const SdlDrawCounters first = b.backend->Draw().Counters();
  std::vector<TextLook> before, after;
  std::int64_t pictures = first.spritesRasterised;
  long pictureFrames = 0;
  for (auto _ : state) {
    b.ToDrop();
    if (whole) b.backend->Draw().Invalidate();
    Snapshot(b.texts, before);
    const long allocated = AllocationCount();
    const auto start = Clock::now();
    const double cpuStart = ThreadSeconds();
    b.app->Frame(1.0f / 60);
    const double seconds = std::chrono::duration<double>(b.timed->presentStart - start).count();
    cpuSeconds += b.timed->presentCpu - cpuStart;
    state.SetIterationTime(seconds);
    const long made = AllocationCount() - allocated;
    Snapshot(b.texts, after);
    // A steady frame: no text changed its words or its colour, and no picture was met for the
    // first time (or again after going unused for seconds), which is rasterised then.
    const std::int64_t rasterised = b.backend->Draw().Counters().spritesRasterised;
    const bool newPicture = rasterised != pictures;
    pictures = rasterised;
    if (newPicture) ++pictureFrames;
    if (after == before && !newPicture) {
      ++steadyFrames;
      steadySeconds += seconds;
      steadyAllocations += made;
      maxSteady = std::max(maxSteady, made);
    } else {
      changingSeconds += seconds;
    }
  }
  const SdlDrawCounters last = b.backend->Draw().Counters();
  const auto frames = static_cast<double>(state.iterations());
  state.counters["hands"] = b.table.game->slot.data.hands;
  state.counters["steady_frames"] = static_cast<double>(steadyFrames);
  state.counters["new_picture_frames"] = static_cast<double>(pictureFrames);
  state.counters["steady_ms"] =
      steadyFrames ? steadySeconds * 1000 / static_cast<double>(steadyFrames) : 0;
  state.counters["changing_ms"] =
      frames > static_cast<double>(steadyFrames)
          ? changingSeconds * 1000 / (frames - static_cast<double>(steadyFrames))
          : 0;
  state.counters["cpu_ms"] = cpuSeconds * 1000 / frames;
  state.counters["steady_allocs"] = static_cast<double>(steadyAllocations);
  state.counters["steady_allocs_max"] = static_cast<double>(maxSteady);
  state.counters["textures_per_frame"] =
      static_cast<double>(last.texturesCreated - first.texturesCreated) / frames;
  // Counted over the untimed frames between too, which are drop frames as well.
  const double drawn = static_cast<double>(last.frames - first.frames);
  state.counters["Mpx_blended"] =
      static_cast<double>(last.blendedPixels - first.blendedPixels) / drawn / 1e6;
  state.counters["whole_frames"] = static_cast<double>(last.wholeFrames - first.wholeFrames);
  state.counters["Mpx_copied"] =
      static_cast<double>(last.copiedPixels - first.copiedPixels) / drawn / 1e6;
}
void BM_TableDropFrame(benchmark::State& state) {
  DropFrames(state, false);
}
// The same frames each drawn whole, as after a resize: what a frame costs where all of it changed.
void BM_TableDropFrameWhole(benchmark::State& state) {
  DropFrames(state, true);
}
BENCHMARK(BM_TableDropFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_TableDropFrameWhole)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The program's start: spawn to exit after its first presented frame.
double StartOnce() {
  const char* argv[] = {BC_GAME_PROGRAM, "--quit-after", "1",          "--nosound", "--seed", "1",
                        "--window",      "1920x1080",    "--software", nullptr};
  const auto start = Clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, BC_GAME_PROGRAM, nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
    return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_ProgramStart(benchmark::State& state) {
  OffscreenDesktop::ChooseDrivers(true);
  for (auto _ : state) {
    std::vector<double> times;
    for (int i = 0; i < 10; ++i) {
      const double t = StartOnce();
      if (t < 0) {
        state.SkipWithError("bingo-cascade did not start");
        return;
      }
      times.push_back(t);
    }
    std::sort(times.begin(), times.end());
    const double median = (times[4] + times[5]) / 2;
    state.SetIterationTime(median);
    state.counters["fastest_ms"] = times.front() * 1000;
    state.counters["slowest_ms"] = times.back() * 1000;
  }
}
BENCHMARK(BM_ProgramStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
