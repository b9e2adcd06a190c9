// The test scene drawn by the desktop backend into the offscreen video driver with the software
// renderer, written as a PNG and read back: its pictures and its text are where the layout puts
// them, and a steady frame creates nothing.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DemoScene.h"
#include "ScopedEnv.h"
#include "TempFolder.h"
#include "platform/core/App.h"
#include "platform/core/Text.h"
#include "platform/sdl/OffscreenDesktop.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlSprites.h"
#include "platform/sdl/SdlText.h"
#include "platform/sdl/SpritePixels.h"
#include "platform/services/CapturedLog.h"

namespace {

struct Rgb {
  int r, g, b;
};

class Picture {
 public:
  explicit Picture(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return;
    surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
  }
  Picture(Picture&& other) noexcept : surface(std::exchange(other.surface, nullptr)) {}
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  ~Picture() { SDL_FreeSurface(surface); }
  bool Loaded() const { return surface != nullptr; }
  int Width() const { return surface->w; }
  int Height() const { return surface->h; }
  Rgb At(int x, int y) const {
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
    std::uint32_t p = 0;
    std::memcpy(&p, row + 4 * x, 4);
    return {static_cast<int>(p >> 16 & 255), static_cast<int>(p >> 8 & 255),
            static_cast<int>(p & 255)};
  }
  bool White(int x, int y) const {
    const Rgb c = At(x, y);
    return c.r > 235 && c.g > 235 && c.b > 235;
  }

 private:
  SDL_Surface* surface = nullptr;
};

::testing::AssertionResult Near(Rgb got, Rgb want, int tolerance) {
  if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
      std::abs(got.b - want.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "got (" << got.r << ", " << got.g << ", " << got.b << "), want (" << want.r << ", "
         << want.g << ", " << want.b << ")";
}

class SdlRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto& [name, value] : OffscreenDesktop::drivers) env.Set(name, value);
    std::string error;
    backend =
        SdlBackend::Create(OffscreenDesktop::Config({1280, 720}, BC_SOURCE_ASSETS), log, error);
    if (!backend) GTEST_SKIP() << "SDL cannot start even the offscreen video driver: " << error;
    app = std::make_unique<App>(backend->Services());
    scene = DemoScene::Build(app->Root(), backend->Sprites());
  }

  // The screen pixel of a layout point, for the 1280 x 720 window (scale 2/3).
  static std::pair<int, int> Pixel(Vec2 layout) {
    return {static_cast<int>(640 + layout.x * 2 / 3), static_cast<int>(360 - layout.y * 2 / 3)};
  }

  Picture Shoot() {
    const auto path = (folder / "shot.png").string();
    backend->Draw().CaptureNextFrame(path);
    app->Frame(1.0f / 60);
    return Picture(path);
  }

  ScopedEnv env;  // put back after the backend is gone
  TempFolder folder;
  CapturedLog log;
  std::unique_ptr<SdlBackend> backend;
  std::unique_ptr<App> app;
  DemoScene scene;
};

TEST_F(SdlRenderTest, PicturesAndAccentedTextAreWhereTheLayoutPutsThem) {
  app->Frame(1.0f / 60);
  const Picture shot = Shoot();
  ASSERT_TRUE(shot.Loaded());
  ASSERT_EQ(shot.Width(), 1280);
  ASSERT_EQ(shot.Height(), 720);
  auto at = [&](Vec2 layout) {
    auto [x, y] = Pixel(layout);
    return shot.At(x, y);
  };
  const Rgb blue{26, 46, 107};
  EXPECT_TRUE(Near(at({0, 420}), blue, 3));
  // The card: a cell in its middle, its cream margin near the left edge.
  EXPECT_TRUE(Near(at(DemoScene::cardCentre), {255, 253, 246}, 6));
  EXPECT_TRUE(
      Near(at({DemoScene::cardCentre.x - 300, DemoScene::cardCentre.y}), {246, 238, 210}, 8));
  // The big ball: the white disc in the middle, red shell around it; the small turned one too.
  EXPECT_TRUE(Near(at(DemoScene::ballCentre), {253, 250, 242}, 6));
  const Rgb shell = at({DemoScene::ballCentre.x - 130, DemoScene::ballCentre.y});
  EXPECT_GT(shell.r, 150);
  EXPECT_LT(shell.g, 90);
  EXPECT_TRUE(Near(at({-760, -180}), {253, 250, 242}, 10));
  EXPECT_TRUE(Near(at(DemoScene::starCentre), {255, 210, 63}, 8));

  // The text: white glyphs inside its box, centred, none in the empty band above it; the
  // accents (tilde over N, circumflex, acute) rise above the top of the capital C.
  const auto [left, top] = Pixel({DemoScene::labelCentre.x - DemoScene::labelSize.x / 2,
                                  DemoScene::labelCentre.y + DemoScene::labelSize.y / 2});
  const auto [right, bottom] = Pixel({DemoScene::labelCentre.x + DemoScene::labelSize.x / 2,
                                      DemoScene::labelCentre.y - DemoScene::labelSize.y / 2});
  int white = 0, minX = 9999, maxX = -1, topAll = 9999;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      if (!shot.White(x, y)) continue;
      ++white;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      topAll = std::min(topAll, y);
    }
  }
  EXPECT_GT(white, 2000);
  EXPECT_NEAR((minX + maxX) / 2.0, 640, 8);
  EXPECT_GT(maxX - minX, 600);
  int topOfC = 9999;
  for (int y = top; y < bottom; ++y) {
    for (int x = minX; x < minX + 20; ++x) {
      if (shot.White(x, y)) topOfC = std::min(topOfC, y);
    }
  }
  EXPECT_LT(topAll, topOfC - 3);
  int stray = 0;
  for (int y = Pixel({0, -90}).second; y < top - 4; ++y) {
    for (int x = 300; x < 980; ++x) stray += shot.White(x, y) ? 1 : 0;
  }
  EXPECT_EQ(stray, 0);
}

// The bold face draws the same label with heavier strokes, as a texture of its own.
TEST_F(SdlRenderTest, BoldTextsDrawTheBoldFace) {
  const auto [left, top] = Pixel({DemoScene::labelCentre.x - DemoScene::labelSize.x / 2,
                                  DemoScene::labelCentre.y + DemoScene::labelSize.y / 2});
  const auto [right, bottom] = Pixel({DemoScene::labelCentre.x + DemoScene::labelSize.x / 2,
                                      DemoScene::labelCentre.y - DemoScene::labelSize.y / 2});
  auto ink = [&] {
    const Picture shot = Shoot();
    int white = 0;
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) white += shot.White(x, y) ? 1 : 0;
    }
    return white;
  };
  const int regular = ink();
  scene.text->GetComponent<Text>()->bold = true;
  const int bold = ink();
  EXPECT_GT(bold, regular * 5 / 4);
}

// Sprites are rasterised at the size they are drawn: once, and again after the window grows;
// a steady frame creates no texture and rasterises no sprite and no text.
TEST_F(SdlRenderTest, SteadyFramesCreateNothingAndAResizeRasterisesAgain) {
  app->Frame(1.0f / 60);
  const SdlDrawCounters first = backend->Draw().Counters();
  EXPECT_EQ(first.spritesRasterised, 4);  // card, ball at two sizes, star
  EXPECT_EQ(first.textsRasterised, 1);
  for (int i = 0; i < 5; ++i) app->Frame(1.0f / 60);
  const SdlDrawCounters steady = backend->Draw().Counters();
  EXPECT_EQ(steady.texturesCreated, first.texturesCreated);
  EXPECT_EQ(steady.spritesRasterised, first.spritesRasterised);
  EXPECT_EQ(steady.textsRasterised, first.textsRasterised);
  EXPECT_EQ(steady.scaledBlits, 0);

  SDL_SetWindowSize(backend->Window(), 1920, 1080);
  for (int i = 0; i < 3; ++i) app->Frame(1.0f / 60);
  ASSERT_EQ(backend->Size().width, 1920);
  const SdlDrawCounters resized = backend->Draw().Counters();
  EXPECT_EQ(resized.spritesRasterised, first.spritesRasterised + 4);
  EXPECT_EQ(resized.textsRasterised, first.textsRasterised + 1);
  for (int i = 0; i < 3; ++i) app->Frame(1.0f / 60);
  EXPECT_EQ(backend->Draw().Counters().texturesCreated, resized.texturesCreated);
}

TEST_F(SdlRenderTest, AMissingSpriteIsEmptyAndLoggedOnce) {
  const std::size_t before = log.lines.size();
  EXPECT_TRUE(backend->Sprites().LoadSprite("demo_missing").Empty());
  EXPECT_TRUE(backend->Sprites().LoadSprite("demo_missing").Empty());
  ASSERT_EQ(log.lines.size(), before + 1);
  EXPECT_NE(log.lines.back().find("resources: no sprite demo_missing"), std::string::npos);
  const Sprite ball = backend->Sprites().LoadSprite("demo_ball");
  EXPECT_FALSE(ball.Empty());
  EXPECT_EQ(ball.size.x, 128);  // the size the SVG declares
}

}  // namespace

namespace {

// Mouse and touch are the pointer in drawable pixels, keys go through the table, and the
// full-screen keys stay with the backend.
TEST_F(SdlRenderTest, InputBecomesTheGamesEvents) {
  auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 100;
  e.button.y = 200;
  push(e);
  e = {};
  e.type = SDL_FINGERDOWN;
  e.tfinger.fingerId = 1;
  e.tfinger.x = 0.5f;
  e.tfinger.y = 0.25f;
  push(e);
  e.tfinger.fingerId = 2;  // a second finger is not the pointer
  push(e);
  e.type = SDL_FINGERUP;
  e.tfinger.fingerId = 1;
  push(e);
  e = {};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_F11;
  push(e);
  e.key.keysym.sym = SDLK_a;
  push(e);
  e.key.repeat = 1;  // held down: not another press
  push(e);
  e.key.repeat = 0;
  e.key.keysym.sym = SDLK_KP_ENTER;
  push(e);

  std::vector<InputEvent> got;
  InputEvent event;
  while (backend->Services().events->Poll(event)) got.push_back(event);
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(got[0].type, InputEvent::Type::PointerDown);
  EXPECT_FLOAT_EQ(got[0].position.x, 100);
  EXPECT_FLOAT_EQ(got[0].position.y, 200);
  EXPECT_EQ(got[1].type, InputEvent::Type::PointerDown);
  EXPECT_FLOAT_EQ(got[1].position.x, 640);
  EXPECT_FLOAT_EQ(got[1].position.y, 180);
  EXPECT_EQ(got[2].type, InputEvent::Type::PointerUp);
  EXPECT_EQ(got[3].type, InputEvent::Type::KeyDown);
  EXPECT_EQ(got[3].key, Key::A);
  EXPECT_EQ(got[4].key, Key::Enter);
}

// Lines stack at the font's line height; texts measure the same whatever their colour. The bold
// face is wider for the same text and as high.
TEST_F(SdlRenderTest, TextMetricsFollowTheFont) {
  TextMetrics& text = *backend->Services().text;
  const Vec2 one = text.Measure("Prêmio", 40, false);
  const Vec2 two = text.Measure("Prêmio\nÑandú, más", 40, false);
  EXPECT_GT(one.x, 100);
  EXPECT_NEAR(two.y, 2 * one.y, 1);
  EXPECT_GT(two.x, one.x);
  EXPECT_NEAR(text.Measure("Prêmio", 80, false).x, 2 * one.x, 4);
  const Vec2 bold = text.Measure("Prêmio 4,000.00", 40, true);
  const Vec2 regular = text.Measure("Prêmio 4,000.00", 40, false);
  EXPECT_GT(bold.x, regular.x * 1.05f);
  EXPECT_NEAR(bold.y, regular.y, 2);
}

// A PNG and an SVG, each rasterised at a size of another shape than its own: exactly that size.
TEST_F(SdlRenderTest, SpritesRasteriseAtExactlyTheSizeAsked) {
  SDL_Surface* png = SDL_CreateRGBSurfaceWithFormat(0, 20, 10, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(png, nullptr, SDL_MapRGBA(png->format, 10, 200, 30, 255));
  ASSERT_EQ(IMG_SavePNG(png, (folder / "block.png").string().c_str()), 0);
  SDL_FreeSurface(png);
  std::filesystem::copy_file(std::string(BC_SOURCE_ASSETS) + "/sprites/demo_ball.svg",
                             folder / "round.svg",
                             std::filesystem::copy_options::overwrite_existing);

  SdlSprites sprites(folder.Path().string(), log);
  for (const char* name : {"block", "round"}) {
    const Sprite s = sprites.LoadSprite(name);
    ASSERT_FALSE(s.Empty()) << name;
    for (auto [w, h] : {std::pair{33, 17}, std::pair{5, 90}}) {
      const SurfacePtr r = sprites.Rasterise(s.id, w, h);
      ASSERT_NE(r, nullptr);
      EXPECT_EQ(r->w, w) << name;
      EXPECT_EQ(r->h, h) << name;
    }
  }
  EXPECT_FLOAT_EQ(sprites.LoadSprite("block").size.x, 20);
}

// A large picture is rasterised in bands of rows side by side: each band stands where it does in
// the picture rasterised whole, at its natural size, scaled, and stretched to another shape; and
// a long slanted edge stays on its line from top to bottom, where the whole picture's drifts.
TEST_F(SdlRenderTest, APictureRasterisedInBandsIsThePictureRasterisedWhole) {
  std::ofstream(folder / "felt.svg")
      << R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="1200" height="800" viewBox="0 0 450 300">
<defs><radialGradient id="g" cx="0.4" cy="0.45" r="0.7"><stop offset="0" stop-color="#6b1a2e"/>
<stop offset="1" stop-color="#1a0610"/></radialGradient></defs>
<rect width="450" height="300" fill="url(#g)"/>
<circle cx="225" cy="150" r="120" fill="none" stroke="#e0c070" stroke-width="3"/>
<rect x="40" y="37.3" width="370" height="40.4" rx="12" fill="#2050c0" fill-opacity="0.6"/>
<rect x="60" y="140.2" width="20" height="60.1" fill="#ffffff"/></svg>
)svg";
  std::ofstream(folder / "slant.svg")
      << R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="1200" height="800" viewBox="0 0 1200 800">
<rect width="1200" height="800" fill="#000000"/>
<path d="M0 800 L1200 0" stroke="#ffffff" stroke-width="4"/></svg>
)svg";
  SdlSprites sprites(folder.Path().string(), log);
  const Sprite felt = sprites.LoadSprite("felt");
  ASSERT_FALSE(felt.Empty());
  auto at = [](const SDL_Surface* s, int x, int y) {
    std::uint32_t p = 0;
    std::memcpy(&p, static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + 4 * x, 4);
    return p;
  };
  const std::string file = (folder / "felt.svg").string();
  for (auto [w, h] : {std::pair{1200, 800}, std::pair{900, 600}, std::pair{1000, 540}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    const SurfacePtr banded = sprites.Rasterise(felt.id, w, h);
    ASSERT_NE(banded, nullptr);
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    SDL_Surface* loaded = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* whole = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (whole->w != w || whole->h != h) {
      // Another shape than the picture's: stretched after, as one piece.
      SDL_Surface* stretched =
          SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
      SDL_SoftStretchLinear(whole, nullptr, stretched, nullptr);
      SDL_FreeSurface(whole);
      whole = stretched;
    }
    ASSERT_EQ(banded->w, w);
    ASSERT_EQ(banded->h, h);
    int most = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const std::uint32_t a = at(banded.get(), x, y), b = at(whole, x, y);
        for (int shift = 0; shift < 32; shift += 8) {
          most = std::max(most, std::abs(static_cast<int>(a >> shift & 255) -
                                         static_cast<int>(b >> shift & 255)));
        }
      }
    }
    EXPECT_LE(most, 8);
    SDL_FreeSurface(whole);
  }

  // The line's middle on a row, weighed by its brightness, against where the line runs; at the
  // natural size and scaled.
  for (auto [w, h] : {std::pair{1200, 800}, std::pair{900, 600}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    const SurfacePtr slant = sprites.Rasterise(sprites.LoadSprite("slant").id, w, h);
    ASSERT_NE(slant, nullptr);
    for (int y = 10; y < h - 10; y += 7) {
      const double line = w * (h - (y + 0.5)) / h;
      double weight = 0, sum = 0;
      for (int x = static_cast<int>(line) - 8; x <= static_cast<int>(line) + 8; ++x) {
        const double lit = (at(slant.get(), x, y) & 255) / 255.0;
        weight += lit;
        sum += lit * (x + 0.5);
      }
      EXPECT_NEAR(sum / weight, line, 0.2) << "row " << y;
    }
  }
}

// The size of an SVG is read from its root element without rasterising it; whatever way the
// element writes it, the size is the one the rasteriser gives the file.
TEST_F(SdlRenderTest, SvgSizesAreTheRasterisersHoweverTheyAreWritten) {
  const std::pair<const char*, const char*> roots[] = {
      {"plain", R"(width="30" height="20" viewBox="0 0 60 40")"},
      {"pixels", R"(width="30px" height=' 20px ')"},
      {"stroked", R"(stroke-width="7" width="31" height="21")"},
      {"fractions", R"(width="30.7" height="20.2")"},
      {"inches", R"(width="1in" height="0.5in")"},
      {"boxonly", R"(viewBox="0,0 44,22")"},
      {"nosize", R"(fill="red")"},
  };
  for (const auto& [name, root] : roots) {
    std::ofstream(folder / (std::string(name) + ".svg"))
        << "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" " << root
        << ">\n<rect x=\"2\" y=\"3\" width=\"25\" height=\"12\"/></svg>\n";
  }
  SdlSprites sprites(folder.Path().string(), log);
  for (const auto& [name, root] : roots) {
    SCOPED_TRACE(name);
    SDL_Surface* natural = IMG_Load((folder / (std::string(name) + ".svg")).string().c_str());
    ASSERT_NE(natural, nullptr);
    const Sprite s = sprites.LoadSprite(name);
    EXPECT_FLOAT_EQ(s.size.x, static_cast<float>(natural->w));
    EXPECT_FLOAT_EQ(s.size.y, static_cast<float>(natural->h));
    SDL_FreeSurface(natural);
  }
}

// A wrapped text and its outline break their lines at the same words, at any width: the outline
// is as many lines high as the fill and each line 2 x its thickness wider, so no word of the
// outline is left standing on a line of its own.
TEST(SdlTextTest, AnOutlineWrapsWhereItsFillWraps) {
  CapturedLog log;
  SdlText text("", log);
  if (!text.Available()) GTEST_SKIP() << "no DejaVu Sans to draw with";
  const std::string words =
      "Open one to six cards with OPEN CARDS and set a bet of 1 to 10 credits per card with BET.";
  for (const bool bold : {false, true}) {
    for (const int outline : {1, 3}) {
      for (int width = 120; width < 700; width += 7) {
        SCOPED_TRACE(testing::Message()
                     << "bold " << bold << ", outline " << outline << ", width " << width);
        const SurfacePtr fill = text.Render(words, 26, bold, 0, width, -1, 1, 0xffffffff);
        const SurfacePtr edge = text.Render(words, 26, bold, outline, width, -1, 1, 0x000000ff);
        ASSERT_NE(fill, nullptr);
        ASSERT_NE(edge, nullptr);
        EXPECT_EQ(edge->h, fill->h + 2 * outline);
        EXPECT_EQ(edge->w, fill->w + 2 * outline);
      }
    }
  }
}

}  // namespace

namespace {

// A card of 160 x 100 with rounded corners, a see-through rim and a lopsided mark (so that a
// turn the wrong way shows), in a transparent margin.
constexpr const char* cardSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="160" height="100" viewBox="0 0 160 100">
<rect x="8" y="6" width="144" height="88" rx="18" fill="#e8d090" stroke="#ffffff" stroke-opacity="0.5" stroke-width="6"/>
<rect x="20" y="20" width="40" height="24" fill="#2050c0"/>
</svg>
)";

// The screen's pixels, ARGB.
std::vector<std::uint32_t> ReadScreen(SDL_Renderer* r, int w, int h) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4);
  return pixels;
}

// How far two screens are apart: the largest channel difference, and how many pixels differ by
// more than a few levels.
struct Apart {
  int most = 0;
  int beyondFew = 0;
};
Apart Compare(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  Apart apart;
  for (std::size_t i = 0; i < a.size(); ++i) {
    int m = 0;
    for (int s = 0; s < 24; s += 8)
      m = std::max(m,
                   std::abs(static_cast<int>(a[i] >> s & 255) - static_cast<int>(b[i] >> s & 255)));
    apart.most = std::max(apart.most, m);
    apart.beyondFew += m > 4 ? 1 : 0;
  }
  return apart;
}

// Where a picture is transparent and where it is opaque, from pictures drawn in characters: '.'
// transparent, '+' half seen through, '#' opaque.
TEST(SpritePixelsTest, MeasureFindsTheInkAndTheLargestOpaqueRectangle) {
  struct Case {
    std::vector<std::string> rows;
    SpritePixels::Rect inked, opaque;
    bool allOpaque;
  };
  const Case cases[] = {
      {{"......", ".+##+.", ".####.", ".+##..", "......"}, {1, 1, 4, 3}, {2, 1, 2, 3}, false},
      {{"..##", "..##", ".+##"}, {1, 0, 3, 3}, {2, 0, 2, 3}, false},
      {{"+...", "....", "...+"}, {0, 0, 4, 3}, {}, false},
      {{"....", "...."}, {}, {}, false},
      {{"###", "###"}, {0, 0, 3, 2}, {0, 0, 3, 2}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows[0] + "/" + c.rows[1]);
    const int w = static_cast<int>(c.rows[0].size()), h = static_cast<int>(c.rows.size());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const char k = c.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
        const std::uint32_t alpha = k == '#' ? 255 : k == '+' ? 128 : 0;
        const std::uint32_t p = alpha << 24 | 0x00406080;
        std::memcpy(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + 4 * x, &p, 4);
      }
    }
    const SpritePixels::Coverage got = SpritePixels::Measure(*s, true);
    auto same = [](const SpritePixels::Rect& a, const SpritePixels::Rect& b) {
      return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
    };
    EXPECT_TRUE(same(got.inked, c.inked))
        << got.inked.x << "," << got.inked.y << " " << got.inked.w << "x" << got.inked.h;
    EXPECT_TRUE(same(got.opaque, c.opaque))
        << got.opaque.x << "," << got.opaque.y << " " << got.opaque.w << "x" << got.opaque.h;
    EXPECT_EQ(got.allOpaque, c.allOpaque);
    EXPECT_TRUE(same(SpritePixels::Measure(*s, false).inked, c.inked));
    SDL_FreeSurface(s);
  }
}

// The blits' shortcuts (the opaque middle copied unblended, the transparent margin left out, the
// colour and the turn baked in, a sprite that fades or spins tinted or turned anew each frame)
// draw what SDL's own tinted, turned blit of the whole picture draws, within rounding, over a
// striped floor; also for a sprite half off the screen.
TEST_F(SdlRenderTest, BlitShortcutsDrawWhatSdlsOwnBlitDraws) {
  std::ofstream(folder / "card.svg") << cardSvg;
  SdlSprites sprites(folder.Path().string(), log);
  SdlText text("", log);
  SDL_Renderer* sdl = SDL_GetRenderer(backend->Window());
  SdlRenderer renderer(sdl, sprites, text, log);
  const PixelSize screen = backend->Size();
  const Sprite card = sprites.LoadSprite("card");
  ASSERT_FALSE(card.Empty());

  auto floor = [&] {
    renderer.BeginFrame(screen);
    for (int i = 0; i * 40 < screen.width; ++i) {
      ImageQuad stripe;
      stripe.dest = {static_cast<float>(i * 40), 0, 40, static_cast<float>(screen.height)};
      stripe.color = i % 2 ? Color{0.1f, 0.6f, 0.3f, 1} : Color{0.7f, 0.2f, 0.5f, 1};
      renderer.DrawImage(stripe);
    }
  };
  // SDL's blit of the picture rasterised at the quad's size, tinted and turned as it goes.
  auto sdlsOwn = [&](const ImageQuad& q) {
    const SurfacePtr s =
        sprites.Rasterise(card.id, static_cast<int>(q.dest.w), static_cast<int>(q.dest.h));
    SDL_Texture* t = SDL_CreateTextureFromSurface(sdl, s.get());
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(v * 255)); };
    SDL_SetTextureColorMod(t, byte(q.color.r), byte(q.color.g), byte(q.color.b));
    SDL_SetTextureAlphaMod(t, byte(q.color.a));
    const SDL_Rect to{static_cast<int>(q.dest.x), static_cast<int>(q.dest.y),
                      static_cast<int>(q.dest.w), static_cast<int>(q.dest.h)};
    SDL_RenderCopyEx(sdl, t, nullptr, &to, q.rotation, nullptr, SDL_FLIP_NONE);
    SDL_RenderFlush(sdl);
    SDL_DestroyTexture(t);
  };
  struct Case {
    const char* name;
    Rect dest;
    Color color;
    float rotation;
    int most;  // the largest difference allowed: the turned edges are smoothed differently
  };
  const Case cases[] = {
      {"plain", {300, 200, 160, 100}, {1, 1, 1, 1}, 0, 2},
      {"tinted", {300, 200, 160, 100}, {1, 0.4f, 0.2f, 1}, 0, 2},
      {"faded", {300, 200, 160, 100}, {1, 1, 1, 0.4f}, 0, 2},
      {"larger", {300, 200, 320, 200}, {1, 1, 1, 1}, 0, 2},
      {"half off", {-80, -50, 160, 100}, {0.5f, 0.9f, 1, 1}, 0, 2},
      {"turned", {300, 200, 160, 100}, {1, 1, 1, 1}, 30, 16},
      {"quarter turn", {300, 200, 160, 100}, {1, 0.4f, 0.2f, 1}, 90, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ImageQuad q;
    q.spriteId = card.id;
    q.spriteName = "card";
    q.dest = c.dest;
    q.color = c.color;
    q.rotation = c.rotation;
    floor();
    renderer.Flush();
    sdlsOwn(q);
    const auto want = ReadScreen(sdl, screen.width, screen.height);
    renderer.Invalidate();  // SDL drew on the screen itself
    floor();
    renderer.DrawImage(q);
    renderer.Flush();
    const Apart apart = Compare(ReadScreen(sdl, screen.width, screen.height), want);
    EXPECT_LE(apart.most, c.most);
    EXPECT_LE(apart.beyondFew, c.rotation == 0 ? 0 : 300);
    renderer.Present();
  }

  // Fading and spinning at every frame: a few pictures made at first, then none, and every frame
  // still right.
  const std::int64_t before = renderer.Counters().spritesRasterised;
  for (int frame = 0; frame < 40; ++frame) {
    SCOPED_TRACE(frame);
    ImageQuad q;
    q.spriteId = card.id;
    q.spriteName = "card";
    q.dest = {300, 200, 160, 100};
    q.color = {1, 1, 1, 0.2f + 0.02f * static_cast<float>(frame)};
    floor();
    renderer.Flush();
    sdlsOwn(q);
    ImageQuad spun = q;
    spun.dest = {700, 300, 160, 100};
    spun.color = {1, 1, 1, 1};
    spun.rotation = 7.0f * static_cast<float>(frame);
    sdlsOwn(spun);
    const auto want = ReadScreen(sdl, screen.width, screen.height);
    renderer.Invalidate();  // SDL drew on the screen itself
    floor();
    renderer.DrawImage(q);
    renderer.DrawImage(spun);
    renderer.Flush();
    const Apart apart = Compare(ReadScreen(sdl, screen.width, screen.height), want);
    EXPECT_LE(apart.most, 16);
    EXPECT_LE(apart.beyondFew, 300);
    renderer.Present();
  }
  EXPECT_LE(renderer.Counters().spritesRasterised - before, 10);
}

}  // namespace

namespace {

// Frames drawn only where they changed from the last one are the frames drawn whole, pixel for
// pixel: while sprites move, fade, spin, come and go, texts change and turn, and solid panels
// turn; and each such frame draws fewer pixels than a whole one.
TEST_F(SdlRenderTest, FramesDrawnWhereTheyChangedAreTheFramesDrawnWhole) {
  std::ofstream(folder / "card.svg") << cardSvg;
  SdlSprites sprites(folder.Path().string(), log);
  SdlText text("", log);
  SDL_Renderer* sdl = SDL_GetRenderer(backend->Window());
  // The same frames, each drawn by the one where it changed and by the other whole, each
  // renderer taking them in turn: both meet every frame once, and so choose alike.
  SdlRenderer renderer(sdl, sprites, text, log);
  SdlRenderer whole(sdl, sprites, text, log);
  const PixelSize screen = backend->Size();
  const Sprite card = sprites.LoadSprite("card");
  ASSERT_FALSE(card.Empty());

  auto frame = [&](SdlRenderer& r, int f) {
    r.BeginFrame(screen);
    for (int i = 0; i * 40 < screen.width; ++i) {
      ImageQuad stripe;
      stripe.dest = {static_cast<float>(i * 40), 0, 40, static_cast<float>(screen.height)};
      stripe.color = i % 2 ? Color{0.1f, 0.6f, 0.3f, 1} : Color{0.7f, 0.2f, 0.5f, 1};
      r.DrawImage(stripe);
    }
    auto sprite = [&](Rect dest, Color color, float rotation) {
      ImageQuad q;
      q.spriteId = card.id;
      q.spriteName = "card";
      q.dest = dest;
      q.color = color;
      q.rotation = rotation;
      r.DrawImage(q);
    };
    const auto t = static_cast<float>(f);
    sprite({100 + 9 * t, 80, 160, 100}, {1, 1, 1, 1}, 0);
    sprite({400, 80, 160, 100}, {1, 0.5f, 0.5f, 0.3f + 0.03f * t}, 0);
    // Turns of the same box, each unlike the last.
    sprite({100, 300, 160, 100}, {1, 1, 1, 1}, std::array{30.0f, -30.0f, 150.0f, -150.0f}[f % 4]);
    sprite({-60, 450, 160, 100}, {1, 1, 1, 1}, 0);
    ImageQuad panel;
    panel.dest = {500, 400, 200, 30};
    panel.color = {0.9f, 0.9f, 0.2f, 0.6f};
    panel.rotation = 5 * t;
    r.DrawImage(panel);
    TextRun run;
    const std::string words = "CREDIT " + std::to_string(100 + f / 5);
    run.utf8 = words;
    run.fontPx = 30;
    run.box = {700, 300, 300, 60};
    run.outline = true;
    r.DrawText(run);
    run.utf8 = "v0.1";
    run.box = {900, 500, 200, 60};
    run.rotation = f % 6 < 3 ? -8.0f : 8.0f;
    r.DrawText(run);
    // Last, so that when it goes no other blit moves up into its place.
    if (f % 2 == 1) sprite({700, 80, 160, 100}, {0.4f, 0.8f, 1, 1}, 0);
    r.Flush();
  };
  for (int f = 0; f < 24; ++f) {
    SCOPED_TRACE(f);
    const SdlDrawCounters before = renderer.Counters();
    frame(renderer, f);
    const auto changed = ReadScreen(sdl, screen.width, screen.height);
    renderer.Present();
    const SdlDrawCounters after = renderer.Counters();
    const SdlDrawCounters wholeBefore = whole.Counters();
    whole.Invalidate();
    frame(whole, f);
    const auto all = ReadScreen(sdl, screen.width, screen.height);
    whole.Present();
    const SdlDrawCounters wholeAfter = whole.Counters();
    EXPECT_EQ(Compare(changed, all).most, 0);
    if (f > 0) {
      EXPECT_EQ(after.wholeFrames, before.wholeFrames);
      EXPECT_LT(
          after.blendedPixels + after.copiedPixels - before.blendedPixels - before.copiedPixels,
          (wholeAfter.blendedPixels + wholeAfter.copiedPixels - wholeBefore.blendedPixels -
           wholeBefore.copiedPixels) /
              2);
    }
  }
}

}  // namespace
