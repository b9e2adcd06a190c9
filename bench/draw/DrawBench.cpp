// Drawing a scene the size of the game table (about 1000 nodes: six cards of fifteen numbered
// cells, 45 numbered balls, the prize table, buttons, readouts and a border of lights) at
// 1920 x 1080 with the software renderer into the offscreen window. The time is the frame up to
// the present; the present itself belongs to the display and is reported apart. A steady frame
// must create no texture and rasterise nothing: the counters say how many it did.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "TimedRenderer.h"
#include "platform/core/App.h"
#include "platform/core/Image.h"
#include "platform/core/Outline.h"
#include "platform/core/Text.h"
#include "platform/core/UiScaler.h"
#include "platform/sdl/OffscreenDesktop.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlSprites.h"
#include "platform/services/StderrLog.h"
#include "ui/ScreenLook.h"

namespace {

using Clock = std::chrono::steady_clock;

// The game's screen kit builds the scene; its labels without an outline unless they ask.
Node* Add(Node& parent, Vec2 at, Vec2 size) {
  return ScreenLook::Box(parent, "", {at.x, at.y, 0}, size);
}

using ScreenLook::Picture;

void Panel(Node& n, Color color) {
  auto* image = n.AddComponent<Image>();
  image->solid = true;
  image->color = color;
}

Text* Label(Node& n, std::string text, int fontSize, Color color = ScreenLook::labelInk) {
  return ScreenLook::Label(n, std::move(text), fontSize, color, false, false);
}

int CountNodes(const Node& n) {
  int count = 1;
  for (std::size_t i = 0; i < n.ChildCount(); ++i) count += CountNodes(*n.Child(i));
  return count;
}

struct Table {
  Text* credit = nullptr;  // the readout a count-up changes every frame
};

Table BuildTable(Node& root, ResourceLoader& res) {
  Table table;
  Node* screen = root.CreateChild("screen");
  screen->AddComponent<UiScaler>()->matchWidthOrHeight = 0.5f;
  Panel(*Add(*screen, {0, 0}, {1920, 1080}), {0.08f, 0.12f, 0.3f, 1});

  // Six cards, three by two, each a picture with a title, a prize and fifteen numbered cells.
  for (int c = 0; c < 6; ++c) {
    Node* card = Add(
        *screen,
        {-560.0f + 380.0f * static_cast<float>(c % 3), 250.0f - 330.0f * static_cast<float>(c / 3)},
        {360, 300});
    Picture(*card, res, "demo_card");
    Label(*Add(*card, {0, 130}, {300, 36}), "CARD " + std::to_string(c + 1), 26,
          {0.1f, 0.2f, 0.5f, 1});
    Label(*Add(*card, {0, -130}, {300, 36}), "PRIZE 1250", 24, {0.6f, 0.1f, 0.1f, 1});
    for (int cell = 0; cell < 15; ++cell) {
      Node* n = Add(*card,
                    {-140.0f + 70.0f * static_cast<float>(cell % 5),
                     70.0f - 70.0f * static_cast<float>(cell / 5)},
                    {60, 60});
      Panel(*n, {1, 0.98f, 0.92f, 1});
      Label(*Add(*n, {0, 0}, {60, 60}), std::to_string(1 + (c * 15 + cell * 7) % 90), 30,
            {0.1f, 0.1f, 0.1f, 1});
      Picture(*Add(*n, {18, 18}, {22, 22}), res, "demo_star");
    }
  }
  // 45 balls along three tracks, each a picture with its number.
  for (int b = 0; b < 45; ++b) {
    const float x = -900.0f + 40.0f * static_cast<float>(b % 15),
                y = -440.0f + 46.0f * static_cast<float>(b / 15);
    Node* ball = Add(*screen, {x + 1300, y + 860}, {40, 40});
    Picture(*ball, res, "demo_ball");
    Label(*Add(*ball, {0, 0}, {40, 40}), std::to_string(b + 1), 16, {0.1f, 0.1f, 0.1f, 1});
  }
  // The prize table, the buttons, the readouts.
  for (int row = 0; row < 9; ++row) {
    Node* r = Add(*screen, {780, 200.0f - 44.0f * static_cast<float>(row)}, {300, 40});
    Panel(*r, {0, 0, 0, 0.4f});
    Label(*Add(*r, {-70, 0}, {150, 40}), "PATTERN " + std::to_string(row), 20);
    Label(*Add(*r, {90, 0}, {100, 40}), std::to_string(1000 / (row + 1)), 20, {1, 0.85f, 0.2f, 1});
  }
  for (int b = 0; b < 8; ++b) {
    Node* button = Add(*screen, {-700.0f + 200.0f * static_cast<float>(b), -480}, {180, 70});
    Panel(*button, {0.7f, 0.15f, 0.1f, 1});
    Text* t = Label(*Add(*button, {0, 0}, {180, 70}),
                    b == 0 ? "PLAY" : "BUTTON " + std::to_string(b), 26);
    t->Owner()->AddComponent<Outline>();
  }
  const char* names[] = {"CREDIT", "BET", "WIN", "JACKPOT", "BALLS", "CARDS"};
  for (int i = 0; i < 6; ++i) {
    Node* box = Add(*screen, {-840.0f + 300.0f * static_cast<float>(i), 500}, {280, 60});
    Label(*Add(*box, {-60, 0}, {140, 60}), names[i], 22, {0.8f, 0.9f, 1, 1});
    Text* value = Label(*Add(*box, {70, 0}, {140, 60}), "5000", 28, {1, 1, 0.4f, 1});
    if (i == 0) table.credit = value;
  }
  // The board of the 90 numbers, the drawn ones lit.
  for (int n = 0; n < 90; ++n) {
    Node* cell = Add(
        *screen,
        {560.0f + 34.0f * static_cast<float>(n % 10), -220.0f - 26.0f * static_cast<float>(n / 10)},
        {32, 24});
    Panel(*cell, n % 3 == 0 ? Color{0.9f, 0.7f, 0.1f, 1} : Color{0.15f, 0.2f, 0.4f, 1});
    Label(*Add(*cell, {0, 0}, {32, 24}), std::to_string(n + 1), 16);
  }
  // A border of lights.
  for (int i = 0; i < 380; ++i) {
    const float t = static_cast<float>(i) / 380.0f;
    const float x = t < 0.5f ? -940.0f + 3760.0f * t : 940.0f - 3760.0f * (t - 0.5f);
    const float y = t < 0.5f ? 525 : -525;
    Picture(*Add(*screen, {x, y}, {18, 18}), res, "demo_star");
  }
  return table;
}

struct Bench {
  Bench() {
    OffscreenDesktop::ChooseDrivers(false);
    HostConfig config = OffscreenDesktop::Config({1920, 1080}, BC_SOURCE_ASSETS);
    config.quitOnSignals = false;  // Ctrl+C ends a benchmark at once, whatever loop it is in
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
    table = BuildTable(app->Root(), backend->Sprites());
    for (int i = 0; i < 3; ++i) app->Frame(1.0f / 60);  // rasterise everything once
  }

  StderrLog log;
  std::unique_ptr<SdlBackend> backend;
  std::unique_ptr<TimedRenderer> timed;
  std::unique_ptr<App> app;
  Table table;
};

Bench& Shared() {
  static Bench bench;
  return bench;
}

void Report(benchmark::State& state, const SdlDrawCounters& before, const SdlDrawCounters& after,
            double presentSeconds, int nodes) {
  const auto frames = static_cast<double>(state.iterations());
  state.counters["nodes"] = nodes;
  state.counters["present_ms"] = presentSeconds * 1000 / frames;
  state.counters["textures_per_frame"] =
      static_cast<double>(after.texturesCreated - before.texturesCreated) / frames;
  state.counters["sprite_rasters"] =
      static_cast<double>(after.spritesRasterised - before.spritesRasterised);
  state.counters["text_rasters_per_frame"] =
      static_cast<double>(after.textsRasterised - before.textsRasterised) / frames;
  state.counters["scaled_blits"] = static_cast<double>(after.scaledBlits - before.scaledBlits);
  state.counters["Mpx_blended"] =
      static_cast<double>(after.blendedPixels - before.blendedPixels) / frames / 1e6;
  state.counters["Mpx_copied"] =
      static_cast<double>(after.copiedPixels - before.copiedPixels) / frames / 1e6;
}

void Run(benchmark::State& state, bool countUp, bool whole = false) {
  Bench& b = Shared();
  if (!b.app) {
    state.SkipWithError("SDL cannot start the offscreen video driver");
    return;
  }
  const int nodes = CountNodes(b.app->Root());
  const SdlDrawCounters before = b.backend->Draw().Counters();
  double present = 0;
  static int credit = 5000;  // on across runs, so that every frame shows a new number
  for (auto _ : state) {
    if (countUp) b.table.credit->text = std::to_string(++credit);
    if (whole) b.backend->Draw().Invalidate();
    const auto start = Clock::now();
    b.app->Frame(1.0f / 60);
    state.SetIterationTime(std::chrono::duration<double>(b.timed->presentStart - start).count());
    present += std::chrono::duration<double>(b.timed->presentEnd - b.timed->presentStart).count();
  }
  Report(state, before, b.backend->Draw().Counters(), present, nodes);
}

// The steady table: nothing changes from frame to frame.
void BM_DrawTable(benchmark::State& state) {
  Run(state, false);
}
// The table while the credit counts up: one readout changes every frame.
void BM_DrawTableCountingUp(benchmark::State& state) {
  Run(state, true);
}

// The steady table drawn whole at every frame, as after a resize, rather than where it changed.
void BM_DrawTableWhole(benchmark::State& state) {
  Run(state, false, true);
}

// Why sprites are rasterised at their drawn size: 500 balls of 64 x 64 pixels blitted 1:1, and
// the same balls blitted from a 128 x 128 texture, as a scaled blit.
void Blits(benchmark::State& state, int textureSide) {
  Bench& b = Shared();
  if (!b.app) {
    state.SkipWithError("SDL cannot start the offscreen video driver");
    return;
  }
  SDL_Renderer* r = SDL_GetRenderer(b.backend->Window());
  const SurfacePtr s = b.backend->Sprites().Rasterise(
      b.backend->Sprites().LoadSprite("demo_ball").id, textureSide, textureSide);
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s.get());
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  for (auto _ : state) {
    const auto start = Clock::now();
    for (int i = 0; i < 500; ++i) {
      const SDL_Rect dest{(i % 28) * 68, (i / 28) * 58, 64, 64};
      SDL_RenderCopy(r, t, nullptr, &dest);
    }
    SDL_RenderFlush(r);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
  SDL_DestroyTexture(t);
  b.backend->Draw().Invalidate();  // drawn on behind the renderer's back
}

void BM_Blit500SpritesOneToOne(benchmark::State& state) {
  Blits(state, 64);
}
void BM_Blit500SpritesScaled(benchmark::State& state) {
  Blits(state, 128);
}

BENCHMARK(BM_DrawTable)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_DrawTableCountingUp)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_DrawTableWhole)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Blit500SpritesOneToOne)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Blit500SpritesScaled)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
