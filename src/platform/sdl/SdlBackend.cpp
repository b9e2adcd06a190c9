#include "platform/sdl/SdlBackend.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "platform/core/App.h"
#include "platform/sdl/DisplayProbe.h"
#include "platform/sdl/QuietStderr.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlEvents.h"
#include "platform/sdl/SdlLanguage.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlSprites.h"
#include "platform/sdl/SdlText.h"
#include "platform/sdl/XdgUrlOpener.h"

namespace {

bool HaveDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

std::string CurrentDriver() {
  const char* name = SDL_GetCurrentVideoDriver();
  return name ? name : "";
}

// SDL's video with the driver it picks, or the one named; false when none starts.
bool StartVideo(const char* driver) {
  if (driver) SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
  // The wayland library writes its own complaint while SDL tries it; our line says it all.
  const QuietStderr quiet;
  return SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
}

}  // namespace

SdlBackend::SdlBackend(HostConfig settings, LogSink& logSink)
    : config(std::move(settings)), log(logSink) {}

std::unique_ptr<SdlBackend> SdlBackend::Create(const HostConfig& config, LogSink& log,
                                               std::string& error) {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  const bool chosen = driver && *driver;
  const bool offscreen = config.offscreenWithoutDisplay && !chosen && !HaveDisplay();
  // Without its handlers SIGINT and SIGTERM end the program at once, as for any tool.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, config.quitOnSignals ? "0" : "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");  // for the rare scaled blit
  bool started = StartVideo(offscreen ? "offscreen" : nullptr);
  // SDL falls back on drivers that show nothing, and says nothing of why. The game needs a
  // display unless asked not to; a screenshot run draws offscreen, saying why it must.
  const bool nothingShown = CurrentDriver() == "offscreen" || CurrentDriver() == "dummy";
  if (!chosen && !offscreen && (!started || nothingShown)) {
    const std::string why = DisplayProbe::WhyNone();
    if (!config.offscreenWithoutDisplay) {
      SDL_Quit();
      error = "display: " + why + "; the game needs one (or --screenshot FILE, drawn offscreen)";
      return nullptr;
    }
    if (started && CurrentDriver() != "offscreen")
      SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (!started || CurrentDriver() != "offscreen") started = StartVideo("offscreen");
    log.Line("display: " + why + ", drawing offscreen");
  }
  if (!started) {
    error = std::string("display: cannot start SDL's video (") + SDL_GetError() + ")";
    SDL_Quit();
    return nullptr;
  }
  std::unique_ptr<SdlBackend> b(new SdlBackend(config, log));
  const Uint32 flags =
      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
      (config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN) |
      (config.fullScreen ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u);
  b->window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               config.window.width, config.window.height, flags);
  if (!b->window) {
    error = std::string("display: cannot open a window (") + SDL_GetError() + ")";
    return nullptr;
  }
  // On a driver that shows nothing, GL is Mesa's software GL, whose frames are never waited for:
  // they pile up, a frame's worth of memory at every present. SDL's own software renderer draws
  // the same picture and keeps memory flat.
  const bool drawsNowhere = CurrentDriver() == "offscreen" || CurrentDriver() == "dummy";
  if (!config.software && !drawsNowhere) {
    const Uint32 accelerated = SDL_RENDERER_ACCELERATED |
                               (config.vsync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u);
    b->sdlRenderer = SDL_CreateRenderer(b->window, -1, accelerated);
    if (!b->sdlRenderer) {
      log.Line(std::string("display: no accelerated renderer (") + SDL_GetError() +
               "), drawing in software");
    }
  }
  if (!b->sdlRenderer) {
    // The window's own pixels, not a GL texture that a software frame would be copied into.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // With vsync asked for, SDL paces a software present to the display's refresh.
    const Uint32 paced = SDL_RENDERER_SOFTWARE |
                         (config.vsync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u);
    b->sdlRenderer = SDL_CreateRenderer(b->window, -1, paced);
    b->software = true;
  }
  if (!b->sdlRenderer) {
    error = std::string("display: cannot draw into the window (") + SDL_GetError() + ")";
    return nullptr;
  }
  b->sprites = std::make_unique<SdlSprites>(config.assets + "/sprites", log);
  b->text = std::make_unique<SdlText>(config.fontPath, log);
  b->renderer = std::make_unique<SdlRenderer>(b->sdlRenderer, *b->sprites, *b->text, log);
  b->audio = std::make_unique<SdlAudio>(log, !config.noSound);
  b->events = std::make_unique<SdlEvents>(b->window, b->sdlRenderer);
  b->events->onTexturesLost = [r = b->renderer.get()] { r->DropTextures(); };
  b->language = std::make_unique<SdlLanguage>(config.language);
  b->urls = std::make_unique<XdgUrlOpener>(log);
  b->text->Available();  // one log line now rather than at the first text
  return b;
}

SdlBackend::~SdlBackend() {
  urls.reset();
  events.reset();
  audio.reset();
  renderer.reset();  // its textures go before the SDL renderer
  text.reset();
  sprites.reset();
  if (sdlRenderer) SDL_DestroyRenderer(sdlRenderer);
  if (window) SDL_DestroyWindow(window);
  SDL_Quit();
}

Backend SdlBackend::Services() {
  Backend b;
  b.renderer = renderer.get();
  b.resources = sprites.get();
  b.text = text.get();
  b.audio = audio.get();
  b.events = events.get();
  b.screen = this;
  b.language = language.get();
  b.clock = &clock;
  b.frameClock = this;
  b.urls = urls.get();
  b.log = &log;
  return b;
}

int SdlBackend::Run(App& app) {
  return app.Run();
}

int SdlBackend::RunFrames(App& app, int frames) {
  int run = 0;
  while (run < frames && !app.QuitRequested()) {
    app.Frame(1.0f / 60);
    ++run;
  }
  return run;
}

int SdlBackend::RunScreenshot(App& app, const std::string& path, int frames) {
  // A folder that is missing, or a folder named as the file, is told before any frame is run.
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path parent = fs::path(path).parent_path();
  const char* refused = path.empty()                                       ? "no file named"
                        : fs::is_directory(path, ec)                       ? "it is a folder"
                        : !parent.empty() && !fs::is_directory(parent, ec) ? "no such folder"
                                                                           : nullptr;
  if (refused) {
    log.Line("screenshot: cannot write " + path + ": " + refused);
    return 1;
  }
  for (int frame = 1; frame <= frames; ++frame) {
    if (frame == frames) renderer->CaptureNextFrame(path);
    app.Frame(1.0f / 60);
    if (app.QuitRequested() && frame < frames) {
      log.Line("screenshot: stopped by a quit event after " + std::to_string(frame) + " of " +
               std::to_string(frames) + " frames, " + path + " not written");
      return 1;
    }
  }
  return renderer->CaptureWritten() ? 0 : 1;
}

PixelSize SdlBackend::Size() const {
  PixelSize size;
  SDL_GetRendererOutputSize(sdlRenderer, &size.width, &size.height);
  return size;
}

double SdlBackend::Seconds() {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}
