#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/sdl/SdlSprites.h"
#include "platform/sdl/SdlText.h"

namespace {

// Frames a texture may go unused before it is released, and how often the caches are swept.
constexpr std::int64_t kKeepFrames = 300;
constexpr std::int64_t kSweepEvery = 120;
// A sprite rasterised this many times within this many frames is taken to be animating in size.
constexpr int kBurstRasters = 4;
constexpr std::int64_t kBurstFrames = 30;
constexpr int kLargest = 4096;  // pixels, either side of a sprite's texture

Uint8 Byte(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

std::uint32_t Rgba(const Color& c) {
  return static_cast<std::uint32_t>(Byte(c.r)) << 24 | static_cast<std::uint32_t>(Byte(c.g)) << 16 |
         static_cast<std::uint32_t>(Byte(c.b)) << 8 | Byte(c.a);
}

void Tint(SDL_Texture* texture, const Color& color) {
  SDL_SetTextureColorMod(texture, Byte(color.r), Byte(color.g), Byte(color.b));
  SDL_SetTextureAlphaMod(texture, Byte(color.a));
}

int Px(float v) {
  return static_cast<int>(std::lround(v));
}

// Blits a texture 1:1 with its top-left corner at (x, y), turned about the pivot (screen pixels).
void Blit(SDL_Renderer* r, SDL_Texture* t, int w, int h, float x, float y, float rotation,
          float pivotX, float pivotY) {
  const SDL_Rect dest{Px(x), Px(y), w, h};
  if (rotation == 0.0f) {
    SDL_RenderCopy(r, t, nullptr, &dest);
    return;
  }
  const SDL_Point pivot{Px(pivotX) - dest.x, Px(pivotY) - dest.y};
  SDL_RenderCopyEx(r, t, nullptr, &dest, rotation, &pivot, SDL_FLIP_NONE);
}

// Grows a byte vector; the PNG is made in memory so that the file is written, and every error
// of writing it seen, here.
SDL_RWops* MemoryWriter(std::vector<std::uint8_t>& bytes) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &bytes;
  rw->size = [](SDL_RWops* self) -> Sint64 {
    return static_cast<Sint64>(
        static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1)->size());
  };
  rw->seek = [](SDL_RWops* self, Sint64, int) -> Sint64 {
    return static_cast<Sint64>(
        static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1)->size());
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
    auto& out = *static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1);
    const auto* p = static_cast<const std::uint8_t*>(data);
    out.insert(out.end(), p, p + size * count);
    return count;
  };
  rw->close = [](SDL_RWops* self) -> int {
    SDL_FreeRW(self);
    return 0;
  };
  return rw;
}

}  // namespace

std::string SdlRenderer::WritePng(SDL_Surface* surface, const std::string& path) {
  std::vector<std::uint8_t> png;
  SDL_RWops* memory = MemoryWriter(png);
  if (!memory || IMG_SavePNG_RW(surface, memory, 1) != 0 || png.empty()) return SDL_GetError();
  // A full disk shows only at the flush or the close.
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return std::strerror(errno);
  const bool written =
      std::fwrite(png.data(), 1, png.size(), file) == png.size() && std::fflush(file) == 0;
  const int error = errno;
  const bool closed = std::fclose(file) == 0;
  const std::string why = !written ? std::strerror(error) : !closed ? std::strerror(errno) : "";
  // A half-written picture is of no use; only ever a plain file, never a device, is removed.
  std::error_code ec;
  if (!why.empty() && std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);
  return why;
}

SdlRenderer::SdlRenderer(SDL_Renderer* sdlRenderer, SdlSprites& spriteSource, SdlText& textSource,
                         LogSink& logSink)
    : renderer(sdlRenderer), sprites(spriteSource), text(textSource), log(logSink) {}

SdlRenderer::~SdlRenderer() {
  DropTextures();
}

void SdlRenderer::DropTextures() {
  for (auto& [k, c] : spriteCache) SDL_DestroyTexture(c.texture);
  for (auto& [k, e] : textCache) {
    SDL_DestroyTexture(e.fill.texture);
    SDL_DestroyTexture(e.outline.texture);
    SDL_DestroyTexture(e.shadow.texture);
  }
  spriteCache.clear();
  textCache.clear();
  bursts.clear();
}

void SdlRenderer::Flush() {
  SDL_RenderFlush(renderer);
}

void SdlRenderer::BeginFrame(PixelSize /*screen*/) {
  ++counters.frames;
  if (counters.frames % kSweepEvery == 0) Evict();
  // The clear waits for the first command: a backdrop over the whole screen makes it needless,
  // and in software each full-screen fill costs a good part of a millisecond.
  clearPending = true;
  SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
}

void SdlRenderer::ClearIfPending() {
  if (!clearPending) return;
  clearPending = false;
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
}

void SdlRenderer::Evict() {
  const std::int64_t oldest = counters.frames - kKeepFrames;
  std::erase_if(spriteCache, [&](auto& item) {
    if (item.second.lastFrame >= oldest) return false;
    SDL_DestroyTexture(item.second.texture);
    return true;
  });
  std::erase_if(textCache, [&](auto& item) {
    if (item.second.fill.lastFrame >= oldest) return false;
    SDL_DestroyTexture(item.second.fill.texture);
    SDL_DestroyTexture(item.second.outline.texture);
    SDL_DestroyTexture(item.second.shadow.texture);
    return true;
  });
}

SDL_Texture* SdlRenderer::Upload(SDL_Surface* surface, Cached& into) {
  if (!surface) return nullptr;
  into.texture = SDL_CreateTextureFromSurface(renderer, surface);
  into.width = surface->w;
  into.height = surface->h;
  into.lastFrame = counters.frames;
  SDL_FreeSurface(surface);
  if (into.texture) {
    SDL_SetTextureBlendMode(into.texture, SDL_BLENDMODE_BLEND);
    ++counters.texturesCreated;
  }
  return into.texture;
}

const SdlRenderer::Cached* SdlRenderer::SpriteTexture(std::int32_t id, int width, int height) {
  const std::uint64_t k = static_cast<std::uint64_t>(static_cast<std::uint32_t>(id)) << 32 |
                          static_cast<std::uint64_t>(width & 0xFFFF) << 16 |
                          static_cast<std::uint64_t>(height & 0xFFFF);
  if (auto it = spriteCache.find(k); it != spriteCache.end()) {
    it->second.lastFrame = counters.frames;
    return it->second.texture ? &it->second : nullptr;
  }
  // A sprite rasterised at several sizes within a short while is being scaled by an animation:
  // until it settles, draw it from the closest texture it has.
  Burst& burst = bursts[id];
  if (counters.frames - burst.start >= kBurstFrames) burst = {counters.frames, 0};
  if (burst.count >= kBurstRasters) {
    const Cached* best = nullptr;
    int bestGap = 0;
    for (auto& [other, c] : spriteCache) {
      if (static_cast<std::int32_t>(other >> 32) != id || !c.texture) continue;
      const int gap = std::abs(c.width - width) + std::abs(c.height - height);
      if (!best || gap < bestGap) {
        best = &c;
        bestGap = gap;
      }
    }
    if (best) return best;
  }
  ++burst.count;
  Cached c;
  Upload(sprites.Rasterise(id, width, height), c);
  ++counters.spritesRasterised;
  // Kept even when it failed, so that a sprite that cannot be drawn is not tried every frame.
  const Cached& kept = spriteCache.emplace(k, c).first->second;
  return kept.texture ? &kept : nullptr;
}

void SdlRenderer::DrawImage(const ImageQuad& quad) {
  const int w = Px(quad.dest.w), h = Px(quad.dest.h);
  if (w <= 0 || h <= 0 || quad.color.a <= 0.0f) return;
  const float cx = quad.dest.x + quad.dest.w / 2, cy = quad.dest.y + quad.dest.h / 2;
  if (quad.spriteId < 0) {
    const bool opaque = quad.color.a >= 1.0f;
    if (clearPending && opaque && quad.rotation == 0.0f && quad.dest.x <= 0.0f &&
        quad.dest.y <= 0.0f && quad.dest.x + quad.dest.w >= static_cast<float>(outputWidth) &&
        quad.dest.y + quad.dest.h >= static_cast<float>(outputHeight)) {
      clearPending = false;
    }
    ClearIfPending();
    // A solid panel; an opaque one is a plain fill.
    SDL_SetRenderDrawBlendMode(renderer, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (quad.rotation == 0.0f) {
      SDL_SetRenderDrawColor(renderer, Byte(quad.color.r), Byte(quad.color.g), Byte(quad.color.b),
                             Byte(quad.color.a));
      const SDL_Rect r{Px(quad.dest.x), Px(quad.dest.y), w, h};
      SDL_RenderFillRect(renderer, &r);
      return;
    }
    const float rad = quad.rotation * 3.14159265f / 180.0f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    const SDL_Color col{Byte(quad.color.r), Byte(quad.color.g), Byte(quad.color.b),
                        Byte(quad.color.a)};
    SDL_Vertex v[4];
    const float hx = quad.dest.w / 2, hy = quad.dest.h / 2;
    const float corners[4][2] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    for (int i = 0; i < 4; ++i) {
      v[i].position = {cx + corners[i][0] * cs - corners[i][1] * sn,
                       cy + corners[i][0] * sn + corners[i][1] * cs};
      v[i].color = col;
      v[i].tex_coord = {0, 0};
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, nullptr, v, 4, indices, 6);
    return;
  }
  ClearIfPending();
  // A sprite blown up past any screen is rasterised no larger than this, and scaled.
  const Cached* c = SpriteTexture(quad.spriteId, std::min(w, kLargest), std::min(h, kLargest));
  if (!c) return;
  Tint(c->texture, quad.color);
  if (c->width == w && c->height == h) {
    Blit(renderer, c->texture, w, h, quad.dest.x, quad.dest.y, quad.rotation, cx, cy);
    return;
  }
  ++counters.scaledBlits;
  const SDL_FRect dest{quad.dest.x, quad.dest.y, quad.dest.w, quad.dest.h};
  SDL_RenderCopyExF(renderer, c->texture, nullptr, &dest, quad.rotation, nullptr, SDL_FLIP_NONE);
}

SdlRenderer::TextEntry* SdlRenderer::TextTextures(const TextRun& run, int px, int outlinePx) {
  const int column = static_cast<int>(run.align) % 3;  // 0 left, 1 centre, 2 right
  const int wrapWidth = run.wrap ? std::max(1, Px(run.box.w / std::max(0.01f, run.stretchX))) : 0;
  const int stretch = static_cast<int>(std::lround(run.stretchX * 100.0f));
  const std::uint32_t fill = Rgba(run.color);
  const std::uint32_t outline = outlinePx > 0 ? Rgba(run.outlineColor) : 0;
  const std::uint32_t shadow = run.shadow ? Rgba(run.shadowColor) : 0;
  // utf8, then everything that changes the pixels.
  key.assign(run.utf8);
  key.push_back('\0');
  for (std::uint32_t v : {static_cast<std::uint32_t>(px), static_cast<std::uint32_t>(outlinePx),
                          static_cast<std::uint32_t>(wrapWidth), static_cast<std::uint32_t>(column),
                          static_cast<std::uint32_t>(stretch), static_cast<std::uint32_t>(run.bold),
                          fill, outline, shadow}) {
    char bytes[sizeof v];
    std::memcpy(bytes, &v, sizeof v);
    key.append(bytes, sizeof v);
  }
  auto it = textCache.find(key);
  if (it == textCache.end()) {
    TextEntry entry;
    const float stretchX = static_cast<float>(stretch) / 100.0f;
    const int lineAlign = column - 1;
    const bool bold = run.bold;
    Upload(text.Render(run.utf8, px, bold, 0, wrapWidth, lineAlign, stretchX, fill), entry.fill);
    if (outlinePx > 0 && (outline & 0xFF) != 0) {
      Upload(text.Render(run.utf8, px, bold, outlinePx, wrapWidth, lineAlign, stretchX, outline),
             entry.outline);
    }
    if (run.shadow && (shadow & 0xFF) != 0) {
      Upload(text.Render(run.utf8, px, bold, 0, wrapWidth, lineAlign, stretchX, shadow),
             entry.shadow);
    }
    entry.outlinePx = outlinePx;
    ++counters.textsRasterised;
    it = textCache.emplace(key, entry).first;
  }
  it->second.fill.lastFrame = counters.frames;
  return &it->second;
}

void SdlRenderer::DrawText(const TextRun& run) {
  if (run.utf8.empty() || run.color.a <= 0.0f) return;
  ClearIfPending();
  const int px = std::clamp(Px(run.fontPx), 1, 512);
  const int outlinePx =
      run.outline ? std::max(1, Px(std::max(run.outlineDistance.x, run.outlineDistance.y))) : 0;
  const TextEntry* entry = TextTextures(run, px, outlinePx);
  const Cached& fill = entry->fill;
  if (!fill.texture) return;

  // Place the block of lines in the box by the alignment.
  const int column = static_cast<int>(run.align) % 3, row = static_cast<int>(run.align) / 3;
  const float w = static_cast<float>(fill.width), h = static_cast<float>(fill.height);
  const float x = column == 0   ? run.box.x
                  : column == 1 ? run.box.x + (run.box.w - w) / 2
                                : run.box.x + run.box.w - w;
  const float y = row == 0   ? run.box.y
                  : row == 1 ? run.box.y + (run.box.h - h) / 2
                             : run.box.y + run.box.h - h;
  const float cx = run.box.x + run.box.w / 2, cy = run.box.y + run.box.h / 2;

  // Shadow, outline, text: back to front.
  if (const Cached& s = entry->shadow; s.texture) {
    const Vec2 d = run.shadowDistance;
    Blit(renderer, s.texture, s.width, s.height, x + d.x, y + d.y, run.rotation, cx + d.x,
         cy + d.y);
  }
  if (const Cached& o = entry->outline; o.texture) {
    const auto d = static_cast<float>(entry->outlinePx);
    Blit(renderer, o.texture, o.width, o.height, x - d, y - d, run.rotation, cx, cy);
  }
  Blit(renderer, fill.texture, fill.width, fill.height, x, y, run.rotation, cx, cy);
}

void SdlRenderer::Present() {
  ClearIfPending();
  if (!capturePath.empty()) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    std::string why;
    if (!shot || SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                      shot->pitch) != 0) {
      why = SDL_GetError();
    } else {
      why = WritePng(shot, capturePath);
    }
    SDL_FreeSurface(shot);
    captureWritten = why.empty();
    log.Line(captureWritten ? "screenshot: wrote " + capturePath
                            : "screenshot: cannot write " + capturePath + ": " + why);
    capturePath.clear();
  }
  SDL_RenderPresent(renderer);
  // A minimised window's present does not wait for the display; keep the loop from spinning.
  if (SDL_Window* window = SDL_RenderGetWindow(renderer);
      window && (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0) {
    SDL_Delay(16);
  }
}
