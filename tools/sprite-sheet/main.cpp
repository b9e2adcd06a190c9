// sprite-sheet: every picture of the game on one contact sheet, drawn by the desktop backend's own
// loader and renderer (so what it shows is what the game's rasteriser draws), written as a PNG per
// scale. Balls and cells carry a sample number, the line overlays lie on a card of plain cells,
// and a missing picture shows as a red box (and makes the exit code 1).
//
//   sprite-sheet [--assets DIR] [--out PREFIX] [--scales 1,2] [--only ball,g0] [--table]
//
// writes PREFIX-1x.png and PREFIX-2x.png; with --table also a rough table of all the pictures
// together at 1280 x 720 and 2560 x 1440 (PREFIX-table-1280.png, PREFIX-table-2560.png). It
// draws offscreen when there is no display.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "TableMockup.h"
#include "platform/sdl/OffscreenDesktop.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/services/StderrLog.h"

namespace {

// The catalogue's names by family, then the table's own pictures.
std::vector<std::vector<std::string>> Families() {
  auto numbered = [](const char* prefix, int first, int count, bool twoDigits) {
    std::vector<std::string> names;
    for (int k = first; k < first + count; ++k) {
      char buf[32];
      std::snprintf(buf, sizeof buf, twoDigits ? "%s%02d" : "%s%d", prefix, k);
      names.emplace_back(buf);
    }
    return names;
  };
  return {
      numbered("ball", 1, 9, true),
      numbered("big", 1, 9, true),
      numbered("g", 1, 4, true),
      numbered("good", 1, 2, false),
      numbered("anim_", 1, 10, true),
      numbered("line_", 0, 19, true),
      numbered("li_", 0, 19, true),
      numbered("bola_esp", 1, 7, true),
      numbered("bola_extra", 1, 2, false),
      {"table_bg", "holder_bg", "bonus_panel"},
      {"panel_box", "caption_box", "btn_face", "btn_play", "btn_extra", "btn_small"},
      {"card_frame", "card_face", "card_caption", "display_bg", "mini_bg"},
      numbered("mini_p", 0, 5, false),
      {"heart", "marker", "speed_pip", "auto_badge", "jackpot_banner", "version_badge"},
      {"door", "door_open"},
  };
}

constexpr float largest = 560;  // layout units: bigger pictures are shown shrunk to this
constexpr float gap = 18;
constexpr float labelHeight = 30;
constexpr float sheetWidth = 2640;

// The line overlays are drawn over a whole card: 500 x 200, centred on the card's cell grid.
bool IsLine(const std::string& name) {
  return name.rfind("line_", 0) == 0 || name.rfind("li_", 0) == 0;
}

struct Tile {
  std::string name;
  Sprite sprite;
  float x = 0, y = 0, w = 0, h = 0;  // layout units, top-left
  float shrink = 1;
};

// A sprite, or with none a solid colour, over a rectangle of screen pixels.
ImageQuad Quad(const Sprite& sprite, Rect dest, Color color = {1, 1, 1, 1}) {
  ImageQuad quad;
  quad.spriteId = sprite.id;
  quad.spriteName = sprite.name;
  quad.dest = dest;
  quad.color = color;
  return quad;
}

Color Felt() {
  return {0x3a / 255.0f, 0x0d / 255.0f, 0x1a / 255.0f, 1};
}

// A sample number for the pictures the game writes one on, and its colour.
bool SampleNumber(const std::string& name, std::string& text, Color& color, float& size) {
  int k = 0;
  if (std::sscanf(name.c_str(), "ball%d", &k) == 1) {
    const int band = k - 1;
    text = std::to_string(band * 10 + 8);
    size = 34;
  } else if (std::sscanf(name.c_str(), "big%d", &k) == 1) {
    const int band = k - 1;
    text = std::to_string(band * 9 + 9);
    size = 120;
  } else if (std::sscanf(name.c_str(), "g%d", &k) == 1 && k >= 1 && k <= 4) {
    text = "88";
    size = 42;
    const bool white = k != 1;
    color = white ? Color{1, 1, 1, 1} : Color{0, 0, 0, 1};
    return true;
  } else if (name == "good1" || name == "good2") {
    text = "88";
    size = 42;
    color = {0, 0, 0, 1};
    return true;
  } else if (name.rfind("bola_extra", 0) == 0) {
    text = "240";
    size = 56;
    color = {0, 1, 0, 1};
    return true;
  } else {
    return false;
  }
  const int band = k - 1;
  const bool white = band == 3 || band == 5 || band == 7;
  color = white ? Color{1, 1, 1, 1} : Color{0, 0, 0, 1};
  return true;
}

class Sheet {
 public:
  Sheet(ResourceLoader& loader, Renderer& renderer, float scale)
      : loader(loader), renderer(renderer), scale(scale) {}

  std::vector<Tile> Layout(const std::vector<std::vector<std::string>>& families, float& width,
                           float& height) {
    std::vector<Tile> tiles;
    width = 0;
    float y = gap;
    for (const auto& names : families) {
      float x = gap;
      float rowHeight = 0;
      for (const std::string& name : names) {
        Tile t;
        t.name = name;
        t.sprite = loader.LoadSprite(name);
        const Vec2 natural = t.sprite ? t.sprite.size : Vec2{80, 60};
        t.shrink = std::min(1.0f, largest / std::max(natural.x, natural.y));
        if (IsLine(name)) t.shrink = 1;
        t.w = natural.x * t.shrink;
        t.h = natural.y * t.shrink;
        if (IsLine(name)) t.h = std::max(t.h, 210.0f);
        if (x + t.w > sheetWidth - gap && x > gap) {
          x = gap;
          y += rowHeight + labelHeight + gap;
          rowHeight = 0;
        }
        t.x = x;
        t.y = y;
        x += t.w + gap;
        width = std::max(width, x);
        rowHeight = std::max(rowHeight, t.h);
        tiles.push_back(t);
      }
      y += rowHeight + labelHeight + gap * 2;
    }
    height = y;
    return tiles;
  }

  void Draw(const std::vector<Tile>& tiles, float width, float height) {
    renderer.BeginFrame({static_cast<int>(width * scale), static_cast<int>(height * scale)});
    renderer.DrawImage(Quad({}, Px(0, 0, width, height), Felt()));
    Sprite face = loader.LoadSprite("card_face");
    Sprite cell = loader.LoadSprite("g01");
    for (const Tile& t : tiles) {
      if (IsLine(t.name)) DrawCard(t, face, cell);
      if (t.name == "card_frame" && t.sprite) {
        // The frame as the card view shows it: tinted by the bet colour (bet 1), the face and
        // cells in each state over it.
        renderer.DrawImage(
            Quad(t.sprite, Px(t.x, t.y, t.w, t.h), {1, 102 / 255.0f, 52 / 255.0f, 1}));
        DrawCard(t, face, cell, true);
        DrawLabel(t.name + "\nat bet 1", Px(t.x, t.y + t.h + 2, t.w, labelHeight - 2), 11,
                  {1, 0.91f, 0.66f, 1}, TextAlign::UpperLeft);
        continue;
      }
      // The scratch cover lies over a big ball and its number.
      if (t.name.rfind("bola_esp", 0) == 0) {
        if (Sprite ball = loader.LoadSprite("big04")) {
          renderer.DrawImage(Quad(ball, Px(t.x, t.y, t.w, t.h)));
          DrawLabel("32", Px(t.x, t.y, t.w, t.h), 120, {1, 1, 1, 1});
        }
      }
      // The good-cell frames are drawn over a plain cell.
      if (cell && t.name.rfind("good", 0) == 0) {
        renderer.DrawImage(Quad(cell, Px(t.x, t.y, t.w, t.h)));
      }
      const Color missing{0.8f, 0.1f, 0.1f, 1};
      renderer.DrawImage(Quad(t.sprite, Px(t.x, t.y, t.w, t.h), t.sprite ? Color{} : missing));
      std::string text;
      Color color;
      float size = 0;
      if (t.sprite && SampleNumber(t.name, text, color, size)) {
        DrawLabel(text, Px(t.x, t.y, t.w, t.h), size * t.shrink, color);
      }
      std::string label = t.name;
      if (t.sprite) {
        label += "\n" + std::to_string(static_cast<int>(t.sprite.size.x)) + "x" +
                 std::to_string(static_cast<int>(t.sprite.size.y));
      }
      if (t.shrink < 1) label += " shown smaller";
      DrawLabel(label, Px(t.x, t.y + t.h + 2, std::max(t.w, 72.0f), labelHeight - 2), 11,
                {1, 0.91f, 0.66f, 1}, TextAlign::UpperLeft);
    }
  }

 private:
  Rect Px(float x, float y, float w, float h) const {
    return {x * scale, y * scale, w * scale, h * scale};
  }

  void DrawLabel(const std::string& text, Rect box, float size, Color color,
                 TextAlign align = TextAlign::MiddleCenter) {
    TextRun run;
    run.utf8 = text;
    run.fontPx = size * scale;
    run.bold = true;  // as the game draws its numbers and labels
    run.color = color;
    run.align = align;
    run.box = box;
    renderer.DrawText(run);
  }

  // A card face with its 15 plain cells under a line overlay, placed as the card view places
  // them: cells 98 apart from x = -220, rows at y = 60, 0, -60, the overlay centred at (-24, 0).
  // With states, the cells show every background and a good-cell frame.
  void DrawCard(const Tile& t, const Sprite& face, const Sprite& plain, bool states = false) {
    const float cx = t.x + t.w / 2, cy = t.y + t.h / 2;
    if (face) renderer.DrawImage(Quad(face, Px(cx - 250, cy - 105, 500, 210)));
    for (int i = 0; i < 15; ++i) {
      const float x = cx + 24 - 220 + 98.0f * static_cast<float>(i % 5);
      const float y = cy - (60 - 60.0f * static_cast<float>(i / 5));
      // Bottom row paying, a few marked, one lit good cell, one good cell in its frame.
      int background = 0;
      if (states) background = i >= 10 ? 2 : i == 3 ? 3 : (i % 3 == 1) ? 1 : 0;
      const Sprite cell =
          background ? loader.LoadSprite("g0" + std::to_string(background + 1)) : plain;
      const Rect box = Px(x - 40, y - 30, 80, 60);
      if (cell) renderer.DrawImage(Quad(cell, box));
      if (states && i == 5) {
        if (Sprite frame = loader.LoadSprite("good2")) renderer.DrawImage(Quad(frame, box));
      }
      const Color ink = background ? Color{1, 1, 1, 1} : Color{0, 0, 0, 1};
      DrawLabel(std::to_string(i * 6 + 3), box, 42, ink);
    }
  }

  ResourceLoader& loader;
  Renderer& renderer;
  float scale;
};

HostConfig Config(const std::string& assets, PixelSize window) {
  HostConfig config = OffscreenDesktop::Config(window, assets);
  config.title = "sprite-sheet";
  config.offscreenWithoutDisplay = true;
  config.noSound = true;
  return config;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"sprite-sheet: every picture of the game on one contact sheet"};
#ifdef BC_SOURCE_ASSETS
  std::string assets = BC_SOURCE_ASSETS;
#else
  std::string assets = "assets";
#endif
  std::string out = "sprite-sheet";
  std::vector<float> scales{1, 2};
  std::vector<std::string> only;
  app.add_option("--assets", assets, "the folder holding sprites/");
  app.add_option("--out", out, "writes OUT-1x.png, OUT-2x.png, ...");
  app.add_option("--scales", scales, "pixels per layout unit, one sheet each")->delimiter(',');
  app.add_option("--only", only, "name prefixes to show")->delimiter(',');
  bool table = false;
  app.add_flag("--table", table, "also a rough table at 1280 x 720 and 2560 x 1440");
  CLI11_PARSE(app, argc, argv);

  auto families = Families();
  if (!only.empty()) {
    for (auto& names : families) {
      std::erase_if(names, [&](const std::string& name) {
        return std::none_of(only.begin(), only.end(),
                            [&](const std::string& p) { return name.rfind(p, 0) == 0; });
      });
    }
    std::erase_if(families, [](const auto& names) { return names.empty(); });
  }

  StderrLog log;
  std::vector<std::string> missing;
  for (const float scale : scales) {
    // One backend per sheet, its window the sheet's size.
    float width = 0, height = 0;
    {
      std::string error;
      auto backend = SdlBackend::Create(Config(assets, {64, 64}), log, error);
      if (!backend) {
        std::fprintf(stderr, "sprite-sheet: %s\n", error.c_str());
        return 1;
      }
      Sheet sheet(*backend->Services().resources, backend->Draw(), scale);
      sheet.Layout(families, width, height);
    }
    const PixelSize size{static_cast<int>(width * scale), static_cast<int>(height * scale)};
    std::string error;
    auto backend = SdlBackend::Create(Config(assets, size), log, error);
    if (!backend) {
      std::fprintf(stderr, "sprite-sheet: %s\n", error.c_str());
      return 1;
    }
    Backend services = backend->Services();
    Sheet sheet(*services.resources, backend->Draw(), scale);
    const std::vector<Tile> tiles = sheet.Layout(families, width, height);
    if (scale == scales.front()) {
      for (const Tile& t : tiles) {
        if (!t.sprite) missing.push_back(t.name);
      }
      std::printf("sprite-sheet: %zu pictures, %zu missing\n", tiles.size(), missing.size());
    }
    sheet.Draw(tiles, width, height);
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, "-%gx.png", static_cast<double>(scale));
    backend->Draw().CaptureNextFrame(out + suffix);
    backend->Draw().Present();
  }
  if (table) {
    for (const int width : {1280, 2560}) {
      const PixelSize size{width, width * 9 / 16};
      std::string error;
      auto backend = SdlBackend::Create(Config(assets, size), log, error);
      if (!backend) {
        std::fprintf(stderr, "sprite-sheet: %s\n", error.c_str());
        return 1;
      }
      TableMockup mockup(*backend->Services().resources, backend->Draw(),
                         static_cast<float>(width) / 1920.0f);
      mockup.Draw();
      backend->Draw().CaptureNextFrame(out + "-table-" + std::to_string(width) + ".png");
      backend->Draw().Present();
    }
  }
  // A missing picture would show blank in the game: say so in the exit code too.
  return missing.empty() ? 0 : 1;
}
