// The gallery: every widget of the table in each of its states, side by side, written as one
// PNG. It is how the art is looked at: `gallery --out gallery.png --size 2560x1440`.
// With no display it draws into the offscreen video driver.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <string>

#include "GalleryScene.h"
#include "platform/core/App.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/services/StderrLog.h"
#include "texts/LanguageSourceScope.h"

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

bool ParseSize(const std::string& text, PixelSize& size) {
  int width = 0, height = 0;
  char x = 0, rest = 0;
  if (std::sscanf(text.c_str(), "%d%c%d%c", &width, &x, &height, &rest) != 3 || x != 'x')
    return false;
  if (width < 64 || height < 64 || width > 8192 || height > 8192) return false;
  size = {width, height};
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli("Writes every widget of the table in each of its states as one PNG.", "gallery");
  std::string out;
  std::string sizeText = "2560x1440";
  std::string assets = "assets";
  std::string language;
  cli.add_option("--out", out, "the PNG file to write")->required();
  cli.add_option("--size", sizeText, "the picture's size in pixels, WxH (default 2560x1440)");
  cli.add_option("--assets", assets, "the folder holding sprites/ (default assets)");
  cli.add_option("--lang", language, "en, pt or es, instead of the system's language")
      ->check(CLI::IsMember({"en", "pt", "es"}));
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e);
  }
  PixelSize size;
  if (!ParseSize(sizeText, size)) {
    std::fprintf(stderr, "gallery: --size takes WxH, each 64 to 8192, not %s\n", sizeText.c_str());
    return 2;
  }

  StderrLog log;
  HostConfig config;
  config.title = "Bingo Cascade: gallery";
  config.window = size;
  config.hidden = true;  // nobody watches: the picture is the output
  config.offscreenWithoutDisplay = true;
  config.vsync = false;
  config.noSound = true;
  config.language = language;
  config.assets = AssetsFolder(assets);
  std::string error;
  auto backend = SdlBackend::Create(config, log, error);
  if (!backend) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  Backend services = backend->Services();
  LanguageSourceScope languageSource(*services.language);
  App app(services);
  GalleryScene gallery(services);
  gallery.Build(app.Root(), services.screen->Size());

  // Frames of no time: the labels translate themselves in the first, the widgets stand still.
  app.Frame(0);
  backend->Draw().CaptureNextFrame(out);
  app.Frame(0);
  std::error_code missing;
  if (std::filesystem::file_size(out, missing) == 0 || missing) {
    std::fprintf(stderr, "gallery: %s was not written\n", out.c_str());
    return 1;
  }
  return 0;
}
