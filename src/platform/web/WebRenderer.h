#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Backend.h"

class WebSprites;

// What drawing has made so far; a steady frame adds nothing to any of these.
struct WebDrawCounters {
  std::int64_t frames = 0;
  std::int64_t spritesRasterised = 0;
  std::int64_t textsRasterised = 0;
  std::int64_t scaledDraws = 0;  // sprites drawn from a bitmap of another size
  std::int64_t framesDrawn = 0;  // frames that changed the canvas at all
  std::int64_t wholeFrames = 0;  // frames drawn whole rather than where they changed
  std::int64_t pixelsDrawn = 0;  // the area of the places drawn again, summed over the frames
};

// Draws on the page's canvas (2D context). As on the desktop, a sprite is drawn by the browser
// once at the whole-pixel size and tint it is shown at, and copied 1:1 from that bitmap from then
// on; a text is laid out and drawn once per text, size, wrap and colours, with its outline and
// shadow in the same bitmap. Bitmaps unused for a few seconds of frames are released.
//
// The canvas keeps its pixels between frames, and each frame's drawing is gathered and compared
// with the last frame's: only the places where they differ are drawn again (every draw that
// touches them, from the backdrop up), and a frame that changed nothing leaves the canvas alone,
// which the browser then need not composite again.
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
  // The last frame showed everything it drew: no picture was still being decoded.
  bool LastFrameComplete() const { return complete; }
  // The texts the last frame wrote smaller than readablePx (their font size in canvas pixels),
  // each once with its size, for the page's test of what a phone's player can read.
  struct SmallText {
    std::string utf8;
    int px = 0;
  };
  void SetReadablePx(int px) { readablePx = px; }
  const std::vector<SmallText>& SmallTexts() const { return smallShown; }

 private:
  struct Cached {
    int bitmap = -1;  // the page's bitmap, -1 when it could not be made
    int width = 0;
    int height = 0;
    int originX = 0;  // where the text's own box starts in its bitmap (outline, shadow)
    int originY = 0;
    int bitmapWidth = 0;  // the whole bitmap, outline and shadow included
    int bitmapHeight = 0;
    std::int64_t lastFrame = 0;
  };
  struct Burst {
    std::int64_t start = 0;
    int count = 0;
  };
  // One draw of a frame, in the layout the page reads (doubles), and the pixels it may touch.
  struct Op {
    enum Field { Kind, Bitmap, X, Y, W, H, Rotation, Cx, Cy, Alpha, Rgba, X0, Y0, X1, Y1, Count };
    std::array<double, Count> v{};
    bool operator==(const Op&) const = default;
  };
  using Box = std::array<int, 4>;  // x0, y0, x1, y1

  const Cached* SpriteBitmap(std::int32_t id, int width, int height, std::uint32_t rgb);
  const Cached* TextBitmap(const TextRun& run, int px, int outlinePx);
  void Evict();
  void Push(Op op, float x, float y, float w, float h, float rotation, float cx, float cy);
  void Resolve();

  WebSprites& sprites;
  WebDrawCounters counters;
  PixelSize output;
  PixelSize shownSize;
  std::vector<Op> ops;     // this frame's
  std::vector<Op> shown;   // the last drawn frame's, whose pixels the canvas holds
  std::vector<Box> dirty;  // the places this frame draws again
  bool complete = true;    // this frame's pictures all there
  bool drawWhole = true;   // the next frame, whatever the last one showed
  int readablePx = 0;
  std::vector<SmallText> small;  // this frame's texts under readablePx, and the last frame's
  std::vector<SmallText> smallShown;
  std::unordered_map<std::uint64_t, Cached> spriteCache;  // id, size and tint
  std::unordered_map<std::int32_t, Burst> bursts;
  std::unordered_map<std::string, Cached> textCache;
  std::string key;  // reused for text cache keys
};
