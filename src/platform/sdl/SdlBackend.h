#pragma once

#include <memory>
#include <string>

#include "base/LogSink.h"
#include "platform/core/Backend.h"
#include "platform/core/HostConfig.h"
#include "platform/services/SystemClock.h"

class App;
struct SDL_Window;
struct SDL_Renderer;
class SdlAudio;
class SdlEvents;
class SdlLanguage;
class SdlRenderer;
class SdlSprites;
class SdlText;
class XdgUrlOpener;

// The desktop backend: one window with its renderer, the sprites, the font, the sound player,
// input, the system language, the clocks, the URL opener. Everything is torn down in reverse.
class SdlBackend final : public Screen, public FrameClock {
 public:
  // The backend, or null with one line in error (no display, no renderer at all).
  static std::unique_ptr<SdlBackend> Create(const HostConfig& config, LogSink& log,
                                            std::string& error);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  // The services for the App; ads is left null for the composition root to fill.
  Backend Services();

  // The frame loop of a desktop program, until a quit event (the window closed, SIGINT, SIGTERM)
  // or App::Quit. Returns 0.
  int Run(App& app);
  // frames frames of 1/60 s, fewer when a quit event comes (it ends the run within the frame).
  // Returns the frames run.
  int RunFrames(App& app, int frames);
  // frames frames of 1/60 s, the last one written as a PNG file at path; a quit event ends it
  // within the frame. 0 when written, else 1 with one log line (cannot be written, cut short).
  int RunScreenshot(App& app, const std::string& path, int frames);

  PixelSize Size() const override;
  double Seconds() override;

  SdlRenderer& Draw() { return *renderer; }
  SdlSprites& Sprites() { return *sprites; }
  SdlAudio& Audio() { return *audio; }
  SdlText& Text() { return *text; }
  SdlEvents& Events() { return *events; }
  bool Software() const { return software; }
  SDL_Window* Window() const { return window; }
  const HostConfig& Config() const { return config; }

 private:
  SdlBackend(HostConfig config, LogSink& log);

  HostConfig config;
  LogSink& log;
  SDL_Window* window = nullptr;
  SDL_Renderer* sdlRenderer = nullptr;
  bool software = false;
  SystemClock clock;
  std::unique_ptr<SdlSprites> sprites;
  std::unique_ptr<SdlText> text;
  std::unique_ptr<SdlRenderer> renderer;
  std::unique_ptr<SdlAudio> audio;
  std::unique_ptr<SdlEvents> events;
  std::unique_ptr<SdlLanguage> language;
  std::unique_ptr<XdgUrlOpener> urls;
};
