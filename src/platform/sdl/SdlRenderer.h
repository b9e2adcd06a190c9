#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "base/LogSink.h"
#include "platform/core/Backend.h"

struct SDL_Renderer;
struct SDL_Texture;
class SdlSprites;
class SdlText;

// What drawing has created so far; a steady frame adds nothing to any of these.
struct SdlDrawCounters {
  std::int64_t frames = 0;
  std::int64_t texturesCreated = 0;  // sprite and text textures together
  std::int64_t spritesRasterised = 0;
  std::int64_t textsRasterised = 0;
  std::int64_t scaledBlits = 0;  // sprites drawn from a texture of another size
};

// Draws with an SDL renderer. Sprites are rasterised at the whole-pixel size they are drawn at and
// blitted 1:1 from then on; texts are rasterised once per text, size, wrap, outline and colours,
// the colours baked in: the software renderer's tinted blits are several times slower than plain
// ones. Textures unused for a few seconds of frames are released.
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
  static std::string WritePng(struct SDL_Surface* surface, const std::string& path);
  // Releases every cached texture (after the renderer's textures were lost).
  void DropTextures();
  // Carries out the drawing queued so far; SDL batches it until the present otherwise.
  void Flush();

  const SdlDrawCounters& Counters() const { return counters; }

 private:
  struct Cached {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    std::int64_t lastFrame = 0;
  };
  struct TextEntry {
    Cached fill;
    Cached outline;  // when the text has an outline
    Cached shadow;   // when it has a shadow
    int outlinePx = 0;
  };

  SDL_Texture* Upload(struct SDL_Surface* surface, Cached& into);
  const Cached* SpriteTexture(std::int32_t id, int width, int height);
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
  int outputWidth = 0;
  int outputHeight = 0;
  // Sprite textures by id and pixel size, and each sprite's recent rasterisations.
  struct Burst {
    std::int64_t start = 0;  // frame the count began
    int count = 0;
  };
  std::unordered_map<std::uint64_t, Cached> spriteCache;
  std::unordered_map<std::int32_t, Burst> bursts;
  std::unordered_map<std::string, TextEntry> textCache;
  std::string key;  // reused for text cache keys
};
