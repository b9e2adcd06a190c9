/*
 * Measures and draws text through SDL_ttf. The first call of Available settles the font file,
 * starts the library and tries a face; Measure and Render both pass through it before they ask
 * Font for a font object. Font keeps each result in a map, so the same size, outline and weight is
 * opened once. Without a usable font Measure still answers with an estimate, while Render gives
 * null.
 */
#include "platform/sdl/SdlText.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>

SdlText::SdlText(std::string fontPath, LogSink& logSink)
    : path(std::move(fontPath)), log(logSink) {}

// Fonts are closed before TTF_Quit, since they belong to the library it shuts down.
SdlText::~SdlText() {
  for (auto& [key, font] : fonts) TTF_CloseFont(font);
  if (ok) TTF_Quit();
}

std::string SdlText::FindFont() {
  // Debian's fonts-dejavu-core, then other distributions' places, then a copy beside the game.
  static constexpr const char* places[] = {
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/TTF/DejaVuSans.ttf",
      "/usr/share/fonts/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans.ttf",
      "assets/fonts/DejaVuSans.ttf",
  };
  std::error_code error;
  for (const char* place : places) {
    if (std::filesystem::is_regular_file(place, error)) return place;
  }
  return {};
}

std::string SdlText::BoldBeside(const std::string& regularPath) {
  if (regularPath.empty()) return {};
  std::filesystem::path bold(regularPath);
  bold.replace_filename(bold.stem().string() + "-Bold" + bold.extension().string());
  std::error_code error;
  return std::filesystem::is_regular_file(bold, error) ? bold.string() : std::string();
}

// The outcome is settled on the first call and kept: after a failure nothing is searched or logged
// again, and a font installed later goes unnoticed.
bool SdlText::Available() {
  if (tried) return ok;
  tried = true;
  if (path.empty()) path = FindFont();
  if (path.empty()) {
    log.Line("text: DejaVuSans.ttf not found (install fonts-dejavu-core), texts are not drawn");
    return false;
  }
  if (TTF_Init() != 0) {
    log.Line(std::string("text: cannot start SDL_ttf: ") + TTF_GetError());
    return false;
  }
  // Set before the trial opening, because Font returns null as long as ok is false.
  ok = true;
  if (!Font(16, 0, false)) {
    log.Line("text: cannot open " + path + ", texts are not drawn");
    ok = false;
    TTF_Quit();
    return ok;
  }
  // Needed before the bold trial, as Font picks its file by boldPath. Once it is cleared, bold
  // fonts opened later use the regular file with SDL_ttf's bold style.
  boldPath = BoldBeside(path);
  if (boldPath.empty() || !Font(16, 0, true)) {
    log.Line("text: no bold face beside " + path + ", bold texts are emboldened");
    boldPath.clear();
  }
  return ok;
}

TTF_Font* SdlText::Font(int px, int outlinePx, bool bold) {
  if (!ok) return nullptr;
  // Clamped before the key is made, so sizes 0 and 1 share one entry.
  px = std::clamp(px, 1, 512);
  const auto key = std::make_tuple(px, outlinePx, bold);
  if (auto it = fonts.find(key); it != fonts.end()) return it->second;
  const bool boldFile = bold && !boldPath.empty();
  TTF_Font* font = TTF_OpenFont(boldFile ? boldPath.c_str() : path.c_str(), px);
  if (font) {
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (bold && !boldFile) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    if (outlinePx > 0) TTF_SetFontOutline(font, outlinePx);
  }
  // A failed opening is stored too, as null, so the file is not tried again at each call.
  fonts.emplace(key, font);
  return font;
}

Vec2 SdlText::Measure(std::string_view utf8, float fontPx, bool bold) {
  const int px = static_cast<int>(std::lround(fontPx));
  TTF_Font* font = Available() ? Font(px, 0, bold) : nullptr;
  int widest = 0, lines = 0;
  std::string line;
  std::size_t start = 0;
  // With <= a trailing newline counts as a line: "a\n" has size 2, the second pass starts at 2 and
  // adds an empty line. An empty text likewise measures one line high.
  while (start <= utf8.size()) {
    // Without a further newline find gives npos, the largest value, and min turns it into the end
    // of the text.
    const std::size_t end = std::min(utf8.find('\n', start), utf8.size());
    line.assign(utf8.substr(start, end - start));
    int w = 0, h = 0;
    if (font && !line.empty()) {
      TTF_SizeUTF8(font, line.c_str(), &w, &h);
    } else if (!font) {
      // Counts bytes, not characters: 10 bytes at 20 px come to about 110 pixels, and an accented
      // letter of two bytes counts twice.
      w = static_cast<int>(static_cast<float>(line.size()) * fontPx * 0.55f);  // a rough guess
    }
    widest = std::max(widest, w);
    ++lines;
    start = end + 1;
  }
  const float skip = font ? static_cast<float>(TTF_FontLineSkip(font)) : fontPx * 1.17f;
  return {static_cast<float>(widest), skip * static_cast<float>(lines)};
}

SurfacePtr SdlText::Render(std::string_view utf8, int px, bool bold, int outlinePx, int wrapWidth,
                           int lineAlign, float stretchX, std::uint32_t rgba) {
  if (utf8.empty() || !Available()) return nullptr;
  TTF_Font* font = Font(px, outlinePx, bold);
  if (!font) return nullptr;
  ++renderCount;
  // SDL_ttf wants a terminated string, which a string_view does not promise.
  const std::string text(utf8);
  // The alignment is state of the shared font object, so it is set anew before each rendering.
  TTF_SetFontWrappedAlign(font, lineAlign < 0   ? TTF_WRAPPED_ALIGN_LEFT
                                : lineAlign > 0 ? TTF_WRAPPED_ALIGN_RIGHT
                                                : TTF_WRAPPED_ALIGN_CENTER);
  const SDL_Color color{static_cast<Uint8>(rgba >> 24), static_cast<Uint8>(rgba >> 16),
                        static_cast<Uint8>(rgba >> 8), static_cast<Uint8>(rgba)};
  // An outline reaches outlinePx past the glyphs on either side, so each of its lines is
  // 2 x outlinePx wider than the fill's: wrapped at the fill's width it would break a word
  // earlier, and that word would stand twice, once as a fill and once as a bare outline.
  if (wrapWidth > 0 && outlinePx > 0) wrapWidth += 2 * outlinePx;
  // A wrap width of 0 breaks at newlines only.
  SurfacePtr surface(TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), color,
                                                    static_cast<Uint32>(std::max(0, wrapWidth))));
  if (!surface) return nullptr;
  // A stretch within one percent of 1 is skipped, which saves a copy.
  if (std::fabs(stretchX - 1.0f) > 0.01f) {
    const int w =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(surface->w) * stretchX)));
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, w, surface->h, 32, surface->format->format));
    // Falls back to the unsmoothed stretch when the linear one refuses the surface. If out could
    // not be made, the result is null rather than the unstretched text.
    if (out && SDL_SoftStretchLinear(surface.get(), nullptr, out.get(), nullptr) != 0) {
      SDL_SoftStretch(surface.get(), nullptr, out.get(), nullptr);
    }
    surface = std::move(out);
  }
  return surface;
}
