#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "base/LogSink.h"
#include "platform/core/Backend.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

// DejaVu Sans through SDL2_ttf: one font object per pixel size (and outline thickness).
class SdlText final : public TextMetrics {
 public:
  // Opens nothing yet; fontPath "" searches the usual places for DejaVuSans.ttf.
  SdlText(std::string fontPath, LogSink& log);
  ~SdlText() override;
  SdlText(const SdlText&) = delete;
  SdlText& operator=(const SdlText&) = delete;

  // False (with one log line) when no font can be opened: texts are then not drawn.
  bool Available();

  Vec2 Measure(std::string_view utf8, float fontPx) override;

  // The text in the colour (r, g, b, a from 0 to 255) at px pixels with '\n' line breaks, lines
  // also wrapped at wrapWidth pixels when it is above 0 and aligned left (-1), centred (0) or
  // right (1) among themselves; drawn as its outline of the given thickness instead when
  // outlinePx is above 0. Then stretched horizontally by stretchX. Null for an empty text. The
  // caller frees it.
  SDL_Surface* Render(std::string_view utf8, int px, int outlinePx, int wrapWidth, int lineAlign,
                      float stretchX, std::uint32_t rgba);
  std::int64_t RenderCount() const { return renderCount; }

  // Where the DejaVu Sans file was found, or "".
  static std::string FindFont();

 private:
  TTF_Font* Font(int px, int outlinePx);

  std::string path;
  LogSink& log;
  bool tried = false;
  bool ok = false;
  std::map<std::pair<int, int>, TTF_Font*> fonts;
  std::int64_t renderCount = 0;
};
