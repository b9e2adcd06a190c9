#include "platform/web/WebRenderer.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/RasterCache.h"
#include "platform/web/WebSprites.h"

// clang-format off
EM_JS(void, BcPresent, (double frame, int complete), { BcHost.present(frame, complete !== 0); });
EM_JS(void, BcDrawOps, (const double* ops, int count, const int* boxes, int boxCount), {
  BcHost.drawOps(ops, count, boxes, boxCount);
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

// At most this many places are drawn again in a frame; near ones are joined.
constexpr std::size_t mostDirty = 8;
constexpr std::int64_t mergeSlack = 4096;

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

using Box4 = std::array<int, 4>;

bool Meet(const Box4& a, const Box4& b) {
  return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
}
std::int64_t Area(const Box4& a) {
  return static_cast<std::int64_t>(a[2] - a[0]) * (a[3] - a[1]);
}
Box4 Join(const Box4& a, const Box4& b) {
  return {std::min(a[0], b[0]), std::min(a[1], b[1]), std::max(a[2], b[2]), std::max(a[3], b[3])};
}

// Adds a place to draw again, joined to one it meets or nearly meets, and, when there are as
// many as may be, to the one that grows least.
void AddDirty(std::vector<Box4>& dirty, Box4 r) {
  if (r[2] <= r[0] || r[3] <= r[1]) return;
  for (bool joined = true; joined;) {
    joined = false;
    for (std::size_t i = 0; i < dirty.size(); ++i) {
      const Box4 both = Join(dirty[i], r);
      if (Meet(dirty[i], r) || Area(both) <= Area(dirty[i]) + Area(r) + mergeSlack) {
        r = both;
        dirty[i] = dirty.back();
        dirty.pop_back();
        joined = true;
        break;
      }
    }
  }
  if (dirty.size() < mostDirty) {
    dirty.push_back(r);
    return;
  }
  std::size_t best = 0;
  std::int64_t growth = -1;
  for (std::size_t i = 0; i < dirty.size(); ++i) {
    const std::int64_t g = Area(Join(dirty[i], r)) - Area(dirty[i]);
    if (growth < 0 || g < growth) {
      growth = g;
      best = i;
    }
  }
  dirty[best] = Join(dirty[best], r);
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
  ops.clear();
  complete = true;
  smallShown.swap(small);
  small.clear();
  // Black under everything, as the screen is cleared on the desktop.
  Op clear;
  clear.v[Op::Kind] = 0;
  clear.v[Op::Rgba] = 0x000000FF;
  Push(clear, 0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height), 0, 0, 0);
}

void WebRenderer::Push(Op op, float x, float y, float w, float h, float rotation, float cx,
                       float cy) {
  op.v[Op::X] = x;
  op.v[Op::Y] = y;
  op.v[Op::W] = w;
  op.v[Op::H] = h;
  op.v[Op::Rotation] = rotation;
  op.v[Op::Cx] = cx;
  op.v[Op::Cy] = cy;
  // The pixels it may touch: its box, turned about its centre, and a pixel of smoothing around.
  float x0 = x, y0 = y, x1 = x + w, y1 = y + h;
  if (rotation != 0.0f) {
    const float r = rotation * 3.14159265f / 180.0f, c = std::cos(r), s = std::sin(r);
    x0 = y0 = 1e9f;
    x1 = y1 = -1e9f;
    for (const auto& [px, py] : {std::pair{x, y}, {x + w, y}, {x, y + h}, {x + w, y + h}}) {
      const float dx = px - cx, dy = py - cy;
      const float tx = cx + dx * c - dy * s, ty = cy + dx * s + dy * c;
      x0 = std::min(x0, tx);
      y0 = std::min(y0, ty);
      x1 = std::max(x1, tx);
      y1 = std::max(y1, ty);
    }
  }
  op.v[Op::X0] = std::floor(x0) - 1;
  op.v[Op::Y0] = std::floor(y0) - 1;
  op.v[Op::X1] = std::ceil(x1) + 1;
  op.v[Op::Y1] = std::ceil(y1) + 1;
  // The black clear is needless under a backdrop that covers the whole screen.
  if (ops.size() == 1 && op.v[Op::Kind] == 0 && rotation == 0.0f &&
      (static_cast<std::uint32_t>(op.v[Op::Rgba]) & 255) == 255 && x <= 0 && y <= 0 &&
      x + w >= static_cast<float>(output.width) && y + h >= static_cast<float>(output.height)) {
    ops.clear();
  }
  ops.push_back(op);
}

void WebRenderer::Present() {
  Resolve();
  BcPresent(static_cast<double>(counters.frames), complete ? 1 : 0);
}

void WebRenderer::Resolve() {
  dirty.clear();
  auto bounds = [](const Op& op) {
    return Box4{static_cast<int>(op.v[Op::X0]), static_cast<int>(op.v[Op::Y0]),
                static_cast<int>(op.v[Op::X1]), static_cast<int>(op.v[Op::Y1])};
  };
  const bool whole =
      drawWhole || output.width != shownSize.width || output.height != shownSize.height;
  if (whole) {
    dirty.push_back({0, 0, output.width, output.height});
    ++counters.wholeFrames;
  } else {
    // Draws at the same place in both frames that differ, and those only one frame has.
    const std::size_t common = std::min(ops.size(), shown.size());
    for (std::size_t i = 0; i < common; ++i) {
      if (ops[i] == shown[i]) continue;
      AddDirty(dirty, bounds(ops[i]));
      AddDirty(dirty, bounds(shown[i]));
    }
    for (std::size_t i = common; i < ops.size(); ++i) AddDirty(dirty, bounds(ops[i]));
    for (std::size_t i = common; i < shown.size(); ++i) AddDirty(dirty, bounds(shown[i]));
  }
  for (Box4& d : dirty) {
    d = {std::max(d[0], 0), std::max(d[1], 0), std::min(d[2], output.width),
         std::min(d[3], output.height)};
  }
  std::erase_if(dirty, [](const Box4& d) { return d[2] <= d[0] || d[3] <= d[1]; });
  // None is drawn before the first frame that has all its pictures (the page's loading bar
  // covers the canvas). A picture that arrives later is a draw the last frame did not have, and
  // its place is drawn again as any change is.
  if (!complete && counters.framesDrawn == 0) return;
  drawWhole = false;
  shownSize = output;
  if (dirty.empty()) return;
  ++counters.framesDrawn;
  for (const Box4& d : dirty) counters.pixelsDrawn += Area(d);
  BcDrawOps(ops.front().v.data(), static_cast<int>(ops.size()), dirty.front().data(),
            static_cast<int>(dirty.size()));
  std::swap(shown, ops);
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
  if (bitmap == -1) {  // the browser is still decoding the picture: a later frame
    complete = false;
    return nullptr;
  }
  ++burst.count;
  ++counters.spritesRasterised;
  // Kept even when it failed, so that a picture that cannot be drawn is not tried every frame.
  const Cached& kept =
      spriteCache.emplace(k, Cached{bitmap, width, height, 0, 0, width, height, counters.frames})
          .first->second;
  return kept.bitmap >= 0 ? &kept : nullptr;
}

void WebRenderer::DrawImage(const ImageQuad& quad) {
  const int w = Px(quad.dest.w), h = Px(quad.dest.h);
  if (w <= 0 || h <= 0 || quad.color.a <= 0.0f) return;
  const float cx = quad.dest.x + quad.dest.w / 2, cy = quad.dest.y + quad.dest.h / 2;
  if (quad.spriteId < 0) {
    Op fill;
    fill.v[Op::Kind] = 0;
    fill.v[Op::Rgba] = Rgba(quad.color);
    Push(fill, quad.dest.x, quad.dest.y, quad.dest.w, quad.dest.h, quad.rotation, cx, cy);
    return;
  }
  const std::uint32_t rgb = Rgba(quad.color) >> 8;
  const Cached* c = SpriteBitmap(quad.spriteId, std::min(w, RasterCache::largest),
                                 std::min(h, RasterCache::largest), rgb);
  if (!c) return;
  Op draw;
  draw.v[Op::Kind] = 1;
  draw.v[Op::Bitmap] = c->bitmap;
  draw.v[Op::Alpha] = quad.color.a;
  if (c->width == w && c->height == h) {
    // 1:1 on whole pixels, so that the browser copies the bitmap without resampling it.
    const auto x = static_cast<float>(Px(quad.dest.x)), y = static_cast<float>(Px(quad.dest.y));
    Push(draw, x, y, static_cast<float>(w), static_cast<float>(h), quad.rotation, cx, cy);
    return;
  }
  ++counters.scaledDraws;
  Push(draw, quad.dest.x, quad.dest.y, quad.dest.w, quad.dest.h, quad.rotation, cx, cy);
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
    // The text's own width and height, its origin, and the bitmap's size.
    int box[6] = {0, 0, 0, 0, 0, 0};
    const int bitmap = BcTextBitmap(
        run.utf8.data(), static_cast<int>(run.utf8.size()), px, run.bold ? 1 : 0, outlinePx,
        wrapWidth, column - 1, static_cast<float>(stretch) / 100.0f, Signed(fill), Signed(outline),
        Signed(shadow), static_cast<float>(shadowX), static_cast<float>(shadowY), box);
    ++counters.textsRasterised;
    it = textCache.emplace(key, Cached{bitmap, box[0], box[1], box[2], box[3], box[4], box[5], 0})
             .first;
  }
  it->second.lastFrame = counters.frames;
  return it->second.bitmap >= 0 ? &it->second : nullptr;
}

void WebRenderer::DrawText(const TextRun& run) {
  if (run.utf8.empty() || run.color.a <= 0.0f) return;
  const int px = std::clamp(Px(run.fontPx), 1, 512);
  const int outlinePx =
      run.outline ? std::max(1, Px(std::max(run.outlineDistance.x, run.outlineDistance.y))) : 0;
  const Cached* c = TextBitmap(run, px, outlinePx);
  if (!c) return;
  if (px < readablePx && small.size() < 32 &&
      std::none_of(small.begin(), small.end(),
                   [&](const SmallText& t) { return t.utf8 == run.utf8; }))
    small.push_back({std::string(run.utf8), px});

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
  Op draw;
  draw.v[Op::Kind] = 1;
  draw.v[Op::Bitmap] = c->bitmap;
  draw.v[Op::Alpha] = 1;
  Push(draw, static_cast<float>(Px(x) - c->originX), static_cast<float>(Px(y) - c->originY),
       static_cast<float>(c->bitmapWidth), static_cast<float>(c->bitmapHeight), run.rotation, cx,
       cy);
}
