#include "platform/web/WebRenderer.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/RasterCache.h"
#include "platform/web/WebSprites.h"

// clang-format off
EM_JS(void, BcBeginFrame, (), { BcHost.beginFrame(); });
EM_JS(void, BcClear, (), { BcHost.clear(); });
EM_JS(void, BcPresent, (double frame), { BcHost.present(frame); });
EM_JS(void, BcFillRect, (float x, float y, float w, float h, float rotation, int rgba), {
  BcHost.fillRect(x, y, w, h, rotation, rgba >>> 0);
});
EM_JS(void, BcDrawBitmap, (int bitmap, float x, float y, float w, float h, float rotation,
                           float cx, float cy, float alpha), {
  BcHost.drawBitmap(bitmap, x, y, w, h, rotation, cx, cy, alpha);
});
EM_JS(void, BcFreeBitmap, (int bitmap), { BcHost.freeBitmap(bitmap); });
EM_JS(int, BcSpriteBitmap, (int picture, int w, int h, int rgb), {
  return BcHost.spriteBitmap(picture, w, h, rgb >>> 0);
});
EM_JS(int, BcTextBitmap, (const char* text, int length, int px, int bold, int outlinePx, int wrapWidth,
                          int lineAlign, float stretchX, int fill, int outline, int shadow,
                          float shadowX, float shadowY, int* box), {
  return BcHost.textBitmap(UTF8ToString(text, length), px, bold !== 0, outlinePx, wrapWidth, lineAlign,
                           stretchX, fill >>> 0, outline >>> 0, shadow >>> 0, shadowX, shadowY,
                           box);
});
// clang-format on

namespace {

std::uint32_t Byte(float v) {
  return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

std::uint32_t Rgba(const Color& c) {
  return Byte(c.r) << 24 | Byte(c.g) << 16 | Byte(c.b) << 8 | Byte(c.a);
}

int Px(float v) {
  return static_cast<int>(std::lround(v));
}

int Signed(std::uint32_t v) {
  return static_cast<int>(v);
}

}  // namespace

WebRenderer::WebRenderer(WebSprites& spriteSource) : sprites(spriteSource) {}

WebRenderer::~WebRenderer() {
  for (auto& [k, c] : spriteCache) BcFreeBitmap(c.bitmap);
  for (auto& [k, c] : textCache) BcFreeBitmap(c.bitmap);
}

void WebRenderer::BeginFrame(PixelSize screen) {
  ++counters.frames;
  if (counters.frames % RasterCache::sweepEvery == 0) Evict();
  output = screen;
  BcBeginFrame();
  // The clear waits for the first command: a backdrop over the whole screen makes it needless.
  clearPending = true;
}

void WebRenderer::ClearIfPending() {
  if (!clearPending) return;
  clearPending = false;
  BcClear();
}

void WebRenderer::Present() {
  ClearIfPending();
  BcPresent(static_cast<double>(counters.frames));
}

void WebRenderer::Evict() {
  const std::int64_t oldest = counters.frames - RasterCache::keepFrames;
  auto stale = [oldest](auto& item) {
    if (item.second.lastFrame >= oldest) return false;
    BcFreeBitmap(item.second.bitmap);
    return true;
  };
  std::erase_if(spriteCache, stale);
  std::erase_if(textCache, stale);
}

const WebRenderer::Cached* WebRenderer::SpriteBitmap(std::int32_t id, int width, int height,
                                                     std::uint32_t rgb) {
  const std::uint64_t k = static_cast<std::uint64_t>(id & 0xFFFF) << 48 |
                          static_cast<std::uint64_t>(width & 0xFFF) << 36 |
                          static_cast<std::uint64_t>(height & 0xFFF) << 24 | (rgb & 0xFFFFFF);
  if (auto it = spriteCache.find(k); it != spriteCache.end()) {
    it->second.lastFrame = counters.frames;
    return it->second.bitmap >= 0 ? &it->second : nullptr;
  }
  // A sprite drawn at several sizes within a short while is being scaled by an animation:
  // until it settles, draw it from the closest bitmap it has in that tint.
  Burst& burst = bursts[id];
  if (counters.frames - burst.start >= RasterCache::burstFrames) burst = {counters.frames, 0};
  if (burst.count >= RasterCache::burstRasters) {
    const Cached* best = nullptr;
    int bestGap = 0;
    for (auto& [other, c] : spriteCache) {
      if (static_cast<std::int32_t>(other >> 48) != (id & 0xFFFF) ||
          (other & 0xFFFFFF) != (rgb & 0xFFFFFF) || c.bitmap < 0) {
        continue;
      }
      const int gap = std::abs(c.width - width) + std::abs(c.height - height);
      if (!best || gap < bestGap) {
        best = &c;
        bestGap = gap;
      }
    }
    if (best) return best;
  }
  const int bitmap = BcSpriteBitmap(sprites.Picture(id), width, height, Signed(rgb));
  if (bitmap == -1) return nullptr;  // the browser is still decoding the picture: next frame
  ++burst.count;
  ++counters.spritesRasterised;
  // Kept even when it failed, so that a picture that cannot be drawn is not tried every frame.
  const Cached& kept =
      spriteCache.emplace(k, Cached{bitmap, width, height, 0, 0, counters.frames}).first->second;
  return kept.bitmap >= 0 ? &kept : nullptr;
}

void WebRenderer::DrawImage(const ImageQuad& quad) {
  const int w = Px(quad.dest.w), h = Px(quad.dest.h);
  if (w <= 0 || h <= 0 || quad.color.a <= 0.0f) return;
  const float cx = quad.dest.x + quad.dest.w / 2, cy = quad.dest.y + quad.dest.h / 2;
  if (quad.spriteId < 0) {
    if (clearPending && quad.color.a >= 1.0f && quad.rotation == 0.0f && quad.dest.x <= 0.0f &&
        quad.dest.y <= 0.0f && quad.dest.x + quad.dest.w >= static_cast<float>(output.width) &&
        quad.dest.y + quad.dest.h >= static_cast<float>(output.height)) {
      clearPending = false;
    }
    ClearIfPending();
    BcFillRect(quad.dest.x, quad.dest.y, quad.dest.w, quad.dest.h, quad.rotation,
               Signed(Rgba(quad.color)));
    return;
  }
  ClearIfPending();
  const std::uint32_t rgb = Rgba(quad.color) >> 8;
  const Cached* c = SpriteBitmap(quad.spriteId, std::min(w, RasterCache::largest),
                                 std::min(h, RasterCache::largest), rgb);
  if (!c) return;
  if (c->width == w && c->height == h) {
    // 1:1 on whole pixels, so that the browser copies the bitmap without resampling it.
    const auto x = static_cast<float>(Px(quad.dest.x)), y = static_cast<float>(Px(quad.dest.y));
    BcDrawBitmap(c->bitmap, x, y, static_cast<float>(w), static_cast<float>(h), quad.rotation, cx,
                 cy, quad.color.a);
    return;
  }
  ++counters.scaledDraws;
  BcDrawBitmap(c->bitmap, quad.dest.x, quad.dest.y, quad.dest.w, quad.dest.h, quad.rotation, cx, cy,
               quad.color.a);
}

const WebRenderer::Cached* WebRenderer::TextBitmap(const TextRun& run, int px, int outlinePx) {
  const int column = static_cast<int>(run.align) % 3;  // 0 left, 1 centre, 2 right
  const int wrapWidth = run.wrap ? std::max(1, Px(run.box.w / std::max(0.01f, run.stretchX))) : 0;
  const int stretch = static_cast<int>(std::lround(run.stretchX * 100.0f));
  const std::uint32_t fill = Rgba(run.color);
  const std::uint32_t outline = outlinePx > 0 ? Rgba(run.outlineColor) : 0;
  const std::uint32_t shadow = run.shadow ? Rgba(run.shadowColor) : 0;
  const int shadowX = run.shadow ? Px(run.shadowDistance.x) : 0;
  const int shadowY = run.shadow ? Px(run.shadowDistance.y) : 0;
  // utf8, then everything that changes the pixels.
  key.assign(run.utf8);
  key.push_back('\0');
  for (int v : {px, run.bold ? 1 : 0, outlinePx, wrapWidth, column, stretch, Signed(fill),
                Signed(outline), Signed(shadow), shadowX, shadowY}) {
    char bytes[sizeof v];
    std::memcpy(bytes, &v, sizeof v);
    key.append(bytes, sizeof v);
  }
  auto it = textCache.find(key);
  if (it == textCache.end()) {
    int box[4] = {0, 0, 0, 0};  // the text's own width and height, and its origin
    const int bitmap = BcTextBitmap(
        run.utf8.data(), static_cast<int>(run.utf8.size()), px, run.bold ? 1 : 0, outlinePx,
        wrapWidth, column - 1, static_cast<float>(stretch) / 100.0f, Signed(fill), Signed(outline),
        Signed(shadow), static_cast<float>(shadowX), static_cast<float>(shadowY), box);
    ++counters.textsRasterised;
    it = textCache.emplace(key, Cached{bitmap, box[0], box[1], box[2], box[3], 0}).first;
  }
  it->second.lastFrame = counters.frames;
  return it->second.bitmap >= 0 ? &it->second : nullptr;
}

void WebRenderer::DrawText(const TextRun& run) {
  if (run.utf8.empty() || run.color.a <= 0.0f) return;
  ClearIfPending();
  const int px = std::clamp(Px(run.fontPx), 1, 512);
  const int outlinePx =
      run.outline ? std::max(1, Px(std::max(run.outlineDistance.x, run.outlineDistance.y))) : 0;
  const Cached* c = TextBitmap(run, px, outlinePx);
  if (!c) return;

  // Place the block of lines in the box by the alignment.
  const int column = static_cast<int>(run.align) % 3, row = static_cast<int>(run.align) / 3;
  const auto w = static_cast<float>(c->width), h = static_cast<float>(c->height);
  const float x = column == 0   ? run.box.x
                  : column == 1 ? run.box.x + (run.box.w - w) / 2
                                : run.box.x + run.box.w - w;
  const float y = row == 0   ? run.box.y
                  : row == 1 ? run.box.y + (run.box.h - h) / 2
                             : run.box.y + run.box.h - h;
  const float cx = run.box.x + run.box.w / 2, cy = run.box.y + run.box.h / 2;
  // The bitmap holds the outline and shadow around the text: its corner lies up-left of it.
  BcDrawBitmap(c->bitmap, static_cast<float>(Px(x) - c->originX),
               static_cast<float>(Px(y) - c->originY), -1, -1, run.rotation, cx, cy, 1);
}
