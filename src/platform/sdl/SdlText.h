#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "base/LogSink.h"
#include "platform/core/Backend.h"
#include "platform/sdl/SdlOwned.h"

using TTF_Font = struct _TTF_Font;  // NOLINT(bugprone-reserved-identifier): SDL_ttf's own name

// DejaVu Sans and DejaVu Sans Bold through SDL2_ttf: one font object per face, pixel size and
// outline thickness.
class SdlText final : public TextMetrics {
 public:
  // Opens nothing yet; fontPath "" searches the usual places for DejaVuSans.ttf. The bold face is
  // the file beside it with "-Bold" before the extension; without one the regular face is
  // emboldened.
  SdlText(std::string fontPath, LogSink& log);
  ~SdlText() override;
  SdlText(const SdlText&) = delete;
  SdlText& operator=(const SdlText&) = delete;

  // False (with one log line) when no font can be opened: texts are then not drawn.
  bool Available();

  Vec2 Measure(std::string_view utf8, float fontPx, bool bold) override;

  // The text in the colour (r, g, b, a from 0 to 255) at px pixels (in the bold face when bold is
  // set) with '\n' line breaks, lines
  // also wrapped at wrapWidth pixels when it is above 0 and aligned left (-1), centred (0) or
  // right (1) among themselves; drawn as its outline of the given thickness instead when
  // outlinePx is above 0 (its lines break where the fill's do, each 2 x outlinePx wider). Then
  // stretched horizontally by stretchX. Null for an empty text.
  SurfacePtr Render(std::string_view utf8, int px, bool bold, int outlinePx, int wrapWidth,
                    int lineAlign, float stretchX, std::uint32_t rgba);
  std::int64_t RenderCount() const { return renderCount; }
  // Font objects open: one per face, pixel size and outline thickness met so far (each keeps its
  // own cache of glyphs).
  std::size_t FontsOpen() const { return fonts.size(); }

  // Where the DejaVu Sans file was found, or "".
  static std::string FindFont();
  // The bold face's file beside the regular one (".../DejaVuSans-Bold.ttf"), or "" when none.
  static std::string BoldBeside(const std::string& regularPath);

 private:
  TTF_Font* Font(int px, int outlinePx, bool bold);

  std::string path;
  std::string boldPath;  // "" when the regular face is emboldened instead
  LogSink& log;
  bool tried = false;
  bool ok = false;
  std::map<std::tuple<int, int, bool>, TTF_Font*> fonts;
  std::int64_t renderCount = 0;
};
