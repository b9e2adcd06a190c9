#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/LogSink.h"
#include "platform/core/Backend.h"
#include "platform/sdl/SdlOwned.h"

struct SDL_Renderer;
class SdlSprites;
class SdlText;

// What drawing has created so far; a steady frame adds nothing to any of these.
struct SdlDrawCounters {
  std::int64_t frames = 0;
  std::int64_t texturesCreated = 0;  // sprite and text textures together
  std::int64_t spritesRasterised = 0;
  std::int64_t textsRasterised = 0;
  std::int64_t scaledBlits = 0;  // sprites drawn from a texture of another size
  // Pixels drawn so far, blended and copied (fills included): in software, what a frame costs.
  std::int64_t blendedPixels = 0;
  std::int64_t copiedPixels = 0;
  std::int64_t wholeFrames = 0;  // frames drawn whole rather than where they changed
};

// Draws with an SDL renderer. Sprites are rasterised at the whole-pixel size they are drawn at and
// blitted 1:1 from then on; texts are rasterised once per text, size, wrap, outline and colours,
// the colours baked in. Nothing wholly off the screen is drawn. Textures unused for a few seconds
// of frames are released. A frame's blits are gathered and carried out at its end (Flush or
// Present).
//
// With the software renderer every blended pixel is paid for at every frame, a tinted or turned
// one several times over, so a sprite is kept as it is seen: its colour and its turn baked in,
// its transparent margins cut away, and its opaque middle in a texture of its own copied without
// blending. A sprite whose colour or turn changes from frame to frame (a fade, a spinning ball) is
// tinted by the blit, or turned anew each frame, instead of being rasterised again. And as the
// software renderer's screen keeps its pixels from one frame to the next, only the places where
// this frame's blits differ from the last one's are drawn again: there every blit that touches
// them is carried out anew, from the first one, which covers the screen.
class SdlRenderer final : public Renderer {
 public:
  SdlRenderer(SDL_Renderer* renderer, SdlSprites& sprites, SdlText& text, LogSink& log);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  void BeginFrame(PixelSize screen) override;
  void DrawImage(const ImageQuad& quad) override;
  void DrawText(const TextRun& run) override;
  void Present() override;

  // The next Present first writes the frame as a PNG file (one log line either way).
  void CaptureNextFrame(std::string pngPath) {
    capturePath = std::move(pngPath);
    captureWritten = false;
  }
  bool CaptureWritten() const { return captureWritten; }  // by the last capture
  // surface as a PNG file at path: "" when written, else the reason it was not.
  static std::string WritePng(SDL_Surface* surface, const std::string& path);
  // Releases every cached texture (after the renderer's textures were lost).
  void DropTextures();
  // Carries out the frame's drawing so far; otherwise it waits for the present.
  void Flush();
  // The screen's pixels were changed behind the renderer's back: the next frame is drawn whole.
  void Invalidate() { drawWhole = true; }

  const SdlDrawCounters& Counters() const { return counters; }
  // What is held now, for a long session's figures: the textures of every kind, and the texts.
  std::size_t TexturesHeld() const;
  std::size_t TextsCached() const { return textCache.size(); }

 private:
  struct Box {
    int x = 0, y = 0, w = 0, h = 0;
  };
  // A picture ready to be blitted 1:1 with its top-left corner at a whole pixel.
  struct Cached {
    TexturePtr texture;  // blended; null when the core holds the whole picture
    TexturePtr core;     // the opaque rectangle, copied without blending
    int width = 0;       // the picture's size
    int height = 0;
    Box inked;                 // where texture is not fully transparent: all of it that is drawn
    Box opaque;                // where core stands in the picture
    std::uint64_t serial = 0;  // what the textures hold: a new number for new pixels
    std::int64_t lastFrame = 0;
    bool Empty() const { return !texture && !core; }
  };
  struct TextEntry {
    Cached fill;
    Cached outline;  // when the text has an outline
    Cached shadow;   // when it has a shadow
    int outlinePx = 0;
  };

  // What a sprite texture shows: the sprite at a size, with its colour and its turn baked in;
  // or, modulated, in white to be tinted by the blit.
  struct Look {
    std::int32_t id = -1;
    int width = 0;
    int height = 0;
    std::uint32_t rgba = 0xFFFFFFFF;
    float turn = 0;
    bool modulated = false;
    bool operator==(const Look&) const = default;
  };
  struct LookHash {
    std::size_t operator()(const Look& look) const;
  };
  // New pictures made within a short while: more than a few, and what makes them is animating.
  struct Burst {
    std::int64_t start = 0;  // frame the count began
    int count = 0;
  };
  // A sprite at one size: how many colours and turns it has been given lately.
  // A colour or a turn, the last frame it was drawn in and the one before.
  struct Seen {
    std::uint32_t value = 0;
    std::int64_t last = -1;
    std::int64_t before = -1;
  };
  // A sprite at one size: the colours and turns it was drawn in lately, and how many of them
  // were new.
  struct Sized {
    Burst tints;
    Burst turns;
    Seen tintsSeen[4];
    Seen turnsSeen[4];
    std::int64_t lastFrame = 0;
    std::int64_t frameBefore = -1;  // the frame it was drawn in before lastFrame
  };
  bool Held(Seen (&seen)[4], std::uint32_t value);
  // A sprite turned anew at each frame: its upright pixels, and the textures it is turned into,
  // one for each time it is drawn in a frame.
  struct Spin {
    SurfacePtr upright;
    std::vector<TexturePtr> textures;
    std::size_t used = 0;  // textures used this frame
    std::int64_t lastFrame = 0;
  };
  // One blit of a frame, everything that makes its pixels, and the screen pixels it may touch.
  struct Op {
    enum class Kind : std::uint8_t { Copy, Turned, Scaled, Fill, Slanted };
    Kind kind = Kind::Copy;
    bool blend = true;                // else copied as it is
    std::uint32_t rgba = 0xFFFFFFFF;  // colour and alpha the blit multiplies by; a fill's colour
    SDL_Texture* texture = nullptr;
    std::uint64_t serial = 0;
    Box from;         // Copy: the part of the texture
    Box to;           // Copy and Turned: where on the screen; Fill: the rectangle
    Rect area;        // Scaled: where on the screen; Slanted: the rectangle before turning
    float angle = 0;  // Turned, Scaled and Slanted
    int pivotX = 0;   // Turned: the turn's centre from to's corner
    int pivotY = 0;
    Box bounds;
    bool operator==(const Op& o) const;
  };

  bool BurstFull(Burst& burst, int most);
  TexturePtr MakeTexture(SDL_Surface* surface, bool opaque);
  void Upload(SurfacePtr surface, Cached& into);
  void Keep(SurfacePtr surface, const Look& look, Cached& into);
  Cached* FindLook(const Look& look);
  Cached* MakeLook(const Look& look);
  SurfacePtr Picture(const Look& look);
  Sized* SizeOf(std::int32_t id, int width, int height);
  void DrawNearest(const ImageQuad& quad, int width, int height);
  void DrawSpinning(const ImageQuad& quad, const Look& upright);
  void Put(const Cached& c, int x, int y, std::uint32_t rgba = 0xFFFFFFFF);
  void Emit(Op op);
  void Turned(const Cached& c, float x, float y, float rotation, float pivotX, float pivotY,
              std::uint32_t rgba);
  void Resolve();
  void Replay(const Op& op, const Box& clip);
  bool OnScreen(const Rect& box, float rotation) const;
  TextEntry* TextTextures(const TextRun& run, int px, int outlinePx);
  void Evict();
  void ClearIfPending();

  SDL_Renderer* renderer;
  SdlSprites& sprites;
  SdlText& text;
  LogSink& log;
  SdlDrawCounters counters;
  std::string capturePath;
  bool captureWritten = false;
  bool clearPending = false;
  bool software = false;  // the software renderer: see above
  std::vector<Op> ops;    // this frame's
  std::vector<Op> shown;  // the last frame's, whose pixels the screen holds
  bool resolved = false;  // this frame's blits carried out
  bool drawWhole = true;  // the next frame, whatever the last one showed
  int shownWidth = 0;
  int shownHeight = 0;
  std::uint64_t nextSerial = 0;
  int outputWidth = 0;
  int outputHeight = 0;
  std::unordered_map<Look, Cached, LookHash> looks;
  std::unordered_map<std::uint64_t, Sized> sizes;  // by sprite id and size
  std::unordered_map<Look, Spin, LookHash> spins;  // by the upright look
  std::unordered_map<std::int32_t, Burst> bursts;  // each sprite's new sizes
  std::unordered_map<std::string, TextEntry> textCache;
  std::string key;  // reused for text cache keys
};
