// The headless backend behind ProgramHost: the test backend with its lines sent to the program's
// log, the sprites found in the assets folder, and a wall clock that starts at the system's and
// then moves with the game's time.
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/ProgramHost.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/services/SystemClock.h"

namespace {

class HeadlessHost final : public ProgramHost {
 public:
  HeadlessHost(const HostConfig& config, LogSink& log) : backend(log) {
    backend.screen.Set(config.window.width, config.window.height);
    backend.resources.SetFolder(std::filesystem::path(config.assets) / "sprites");
    if (!config.language.empty()) backend.language.Set(config.language);
    start = SystemClock().Now();
    backend.clock.Set(start);
  }
  Backend Services() override { return backend.Services(); }
  bool SoundDevice() const override { return false; }
  bool Capture(const std::string&) override { return false; }
  bool CapturesWritten() const override { return true; }
  void BeforeFrame(float dt) override {
    const float played = std::clamp(dt, 0.0f, App::maxFrameTime);
    backend.frameClock.Advance(played);
    backend.audio.Advance(played);
    gameTime += played;
    backend.clock.Set(start + static_cast<std::int64_t>(std::floor(gameTime)));
  }

 private:
  HeadlessBackend backend;
  std::int64_t start = 0;
  double gameTime = 0;
};

}  // namespace

std::unique_ptr<ProgramHost> ProgramHost::Headless(const HostConfig& config, LogSink& log) {
  return std::make_unique<HeadlessHost>(config, log);
}
