#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/core/Backend.h"

class WebSprites;

// What drawing has made so far; a steady frame adds nothing to any of these.
struct WebDrawCounters {
  std::int64_t frames = 0;
  std::int64_t spritesRasterised = 0;
  std::int64_t textsRasterised = 0;
  std::int64_t scaledDraws = 0;  // sprites drawn from a bitmap of another size
};

// Draws on the page's canvas (2D context). As on the desktop, a sprite is drawn by the browser
// once at the whole-pixel size and tint it is shown at, and copied 1:1 from that bitmap from then
// on; a text is laid out and drawn once per text, size, wrap and colours, with its outline and
// shadow in the same bitmap. Bitmaps unused for a few seconds of frames are released.
class WebRenderer final : public Renderer {
 public:
  explicit WebRenderer(WebSprites& sprites);
  ~WebRenderer() override;
  WebRenderer(const WebRenderer&) = delete;
  WebRenderer& operator=(const WebRenderer&) = delete;

  void BeginFrame(PixelSize screen) override;
  void DrawImage(const ImageQuad& quad) override;
  void DrawText(const TextRun& run) override;
  void Present() override;

  const WebDrawCounters& Counters() const { return counters; }

 private:
  struct Cached {
    int bitmap = -1;  // the page's bitmap, -1 when it could not be made
    int width = 0;
    int height = 0;
    int originX = 0;  // where the text's own box starts in its bitmap (outline, shadow)
    int originY = 0;
    std::int64_t lastFrame = 0;
  };
  struct Burst {
    std::int64_t start = 0;
    int count = 0;
  };

  const Cached* SpriteBitmap(std::int32_t id, int width, int height, std::uint32_t rgb);
  const Cached* TextBitmap(const TextRun& run, int px, int outlinePx);
  void Evict();
  void ClearIfPending();

  WebSprites& sprites;
  WebDrawCounters counters;
  bool clearPending = false;
  PixelSize output;
  std::unordered_map<std::uint64_t, Cached> spriteCache;  // id, size and tint
  std::unordered_map<std::int32_t, Burst> bursts;
  std::unordered_map<std::string, Cached> textCache;
  std::string key;  // reused for text cache keys
};
