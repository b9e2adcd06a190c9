// The platform's demo: the test scene on the desktop backend, with the advertising stand-in's
// banner. `--screenshot FILE --frames N` writes the N-th frame as a PNG and quits (with the
// offscreen video driver when there is no display); `--write-sounds DIR` writes the sound
// bank's clips as WAV files and quits.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>

#include "DemoScene.h"
#include "app/DesktopOptions.h"
#include "platform/ads/LocalAdsSdk.h"
#include "platform/core/App.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/services/StderrLog.h"
#include "platform/sound/WavFile.h"
#include "sound/SoundBank.h"

namespace {

// assets/ of the working folder, else the one of the source tree this was built from.
std::string AssetsFolder(const std::string& chosen) {
  std::error_code error;
  if (std::filesystem::is_directory(chosen + "/sprites", error)) return chosen;
#ifdef BC_SOURCE_ASSETS
  if (chosen == "assets") return BC_SOURCE_ASSETS;
#endif
  return chosen;
}

int WriteSounds(const std::string& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  for (const PcmClip& clip : SoundBank::SynthesiseAll()) {
    const std::string path = folder + "/" + clip.name + ".wav";
    if (!WavFile::Write(path, clip)) {
      std::fprintf(stderr, "platform-demo: cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%s %.3f s\n", path.c_str(), static_cast<double>(clip.Seconds()));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  DesktopOptions options;
  std::string soundsOut;
  const auto outcome = DesktopOptions::Parse(argc, argv, options, [&](CLI::App& app) {
    app.add_option("--write-sounds", soundsOut, "write the synthesised clips as WAV files here");
  });
  if (!outcome.run) {
    std::fprintf(outcome.exitCode == 0 ? stdout : stderr, "%s\n", outcome.message.c_str());
    return outcome.exitCode;
  }
  if (!soundsOut.empty()) return WriteSounds(soundsOut);

  StderrLog log;
  const std::string assets = AssetsFolder(options.assets);
  HostConfig config;
  config.title = "Bingo Cascade: platform demo";
  config.window = {options.windowWidth, options.windowHeight};
  config.fullScreen = options.fullScreen;
  config.software = options.software;
  config.noSound = options.noSound;
  config.offscreenWithoutDisplay = !options.screenshot.empty();
  config.vsync = options.vsync && options.screenshot.empty();  // nobody watches a screenshot run
  config.assets = assets;
  config.language = options.language;
  std::string error;
  auto backend = SdlBackend::Create(config, log, error);
  if (!backend) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  SoundBank::Install(backend->Audio(), assets + "/sounds");

  LocalAdsSdk ads({.loadDelay = 0.5f});
  Backend services = backend->Services();
  services.ads = &ads;
  App demo(services);
  ads.AttachTo(demo.Overlay());
  DemoScene::Build(demo.Root(), *services.resources);
  log.Line("demo: language " + services.language->Language());

  auto banner = ads.CreateBanner("demo-banner", AdSize::SmartBanner, AdPosition::Bottom);
  banner->Load({});
  banner->Show();

  // Keys to try the rest by hand: Space plays the next clip of the bank, I shows an
  // interstitial, V a rewarded video, Escape quits.
  auto interstitial = ads.CreateInterstitial("demo-interstitial");
  interstitial->onClosed = [&] {
    log.Line("demo: interstitial closed");
    interstitial->Load({});
  };
  interstitial->Load({});
  auto video = ads.CreateRewarded("demo-video");
  video->onUserEarnedReward = [&](const AdReward&) { log.Line("demo: reward earned"); };
  video->onClosed = [&] {
    log.Line("demo: video closed");
    video->Load({});
  };
  video->Load({});
  std::size_t clip = 0;
  demo.Keys().Bind(Key::Space, [&] {
    const std::string_view name = SoundBank::Names()[clip++ % SoundBank::Names().size()];
    log.Line("demo: " + std::string(name));
    services.audio->PlayOnce(name);
  });
  demo.Keys().Bind(Key::I, [&] { interstitial->Show(); });
  demo.Keys().Bind(Key::V, [&] { video->Show(); });
  demo.Keys().Bind(Key::Escape, [&] { demo.Quit(); });

  // SIGINT, SIGTERM and a closed window are a quit event, which both loops honour.
  if (options.screenshot.empty()) return backend->Run(demo);
  return backend->RunScreenshot(demo, options.screenshot, options.frames);
}
