#include "platform/sdl/SdlBackend.h"

#include <SDL.h>

#include <cstdlib>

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

}  // namespace

SdlBackend::SdlBackend(const SdlConfig& settings, LogSink& logSink)
    : config(settings), log(logSink) {}

std::unique_ptr<SdlBackend> SdlBackend::Create(const SdlConfig& config, LogSink& log,
                                               std::string& error) {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  const bool chosen = driver && *driver;
  const bool offscreen = config.offscreenWithoutDisplay && !chosen && !HaveDisplay();
  if (offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");  // for the rare scaled blit
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error =
        std::string("display: cannot open a window, no display available (") + SDL_GetError() + ")";
    SDL_Quit();
    return nullptr;
  }
  // SDL falls back on drivers that show nothing; the game needs a display unless asked not to.
  const std::string current = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (!chosen && !offscreen && (current == "offscreen" || current == "dummy")) {
    SDL_Quit();
    error =
        "display: no display available (set DISPLAY, or use --screenshot FILE to draw offscreen)";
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
  if (!config.software) {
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

PixelSize SdlBackend::Size() const {
  PixelSize size;
  SDL_GetRendererOutputSize(sdlRenderer, &size.width, &size.height);
  return size;
}

double SdlBackend::Seconds() {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}
