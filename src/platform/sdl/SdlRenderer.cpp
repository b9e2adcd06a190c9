#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/core/RasterCache.h"
#include "platform/sdl/SdlSprites.h"
#include "platform/sdl/SdlText.h"
#include "platform/sdl/SpritePixels.h"

namespace {

// New colours, or turns, of one sprite at one size within RasterCache::burstFrames beyond which
// they are taken to be animating. Two turns: a picture rocking between two leans.
constexpr int burstTints = 4;
constexpr int burstTurns = 2;
// The opaque middle of a picture gets a texture of its own from this many pixels on: below that
// its four extra blits cost more than the blending they save.
constexpr int coreArea = 256;
constexpr std::uint32_t white = 0xFFFFFFFF;
constexpr std::size_t opsReserved = 4096;

Uint8 Byte(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

std::uint32_t Rgba(const Color& c) {
  return static_cast<std::uint32_t>(Byte(c.r)) << 24 | static_cast<std::uint32_t>(Byte(c.g)) << 16 |
         static_cast<std::uint32_t>(Byte(c.b)) << 8 | Byte(c.a);
}

int Px(float v) {
  return static_cast<int>(std::lround(v));
}

// Frames drawn where they changed keep this many rectangles apart at most; two closer than
// mergeSlack pixels of extra area are drawn as one.
constexpr int mostDirty = 8;
constexpr std::int64_t mergeSlack = 4096;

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
  std::string why = !written ? std::strerror(error) : !closed ? std::strerror(errno) : "";
  // A half-written picture is of no use; only ever a plain file, never a device, is removed.
  std::error_code ec;
  if (!why.empty() && std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);
  return why;
}

SdlRenderer::SdlRenderer(SDL_Renderer* sdlRenderer, SdlSprites& spriteSource, SdlText& textSource,
                         LogSink& logSink)
    : renderer(sdlRenderer), sprites(spriteSource), text(textSource), log(logSink) {
  SDL_RendererInfo info{};
  software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  // Room for the blits of a busy frame from the start, so that a steady frame with a few more
  // than the last never makes the lists grow.
  ops.reserve(opsReserved);
  shown.reserve(opsReserved);
}

SdlRenderer::~SdlRenderer() {
  DropTextures();
}

std::size_t SdlRenderer::LookHash::operator()(const Look& look) const {
  std::uint32_t turn = 0;
  std::memcpy(&turn, &look.turn, sizeof turn);
  std::uint64_t h = static_cast<std::uint32_t>(look.id);
  for (std::uint64_t v :
       {static_cast<std::uint64_t>(look.width), static_cast<std::uint64_t>(look.height),
        static_cast<std::uint64_t>(look.rgba), static_cast<std::uint64_t>(turn),
        static_cast<std::uint64_t>(look.modulated)}) {
    h = (h ^ v) * 0x100000001B3ull;
  }
  return static_cast<std::size_t>(h ^ (h >> 29));
}

void SdlRenderer::DropTextures() {
  looks.clear();
  spins.clear();
  sizes.clear();
  textCache.clear();
  bursts.clear();
  // The blits gathered name textures that are gone.
  ops.clear();
  shown.clear();
  drawWhole = true;
}

void SdlRenderer::Flush() {
  Resolve();
}

void SdlRenderer::BeginFrame(PixelSize /*screen*/) {
  // The last frame's blits are what the screen shows, once they were carried out.
  if (resolved) std::swap(ops, shown);
  ops.clear();
  resolved = false;
  ++counters.frames;
  if (counters.frames % RasterCache::sweepEvery == 0) Evict();
  // The clear waits for the first command: a backdrop over the whole screen makes it needless,
  // and in software each full-screen fill costs a good part of a millisecond.
  clearPending = true;
  SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
}

void SdlRenderer::ClearIfPending() {
  if (!clearPending) return;
  clearPending = false;
  Op clear;
  clear.kind = Op::Kind::Fill;
  clear.blend = false;
  clear.rgba = 0x000000FF;
  clear.to = {0, 0, outputWidth, outputHeight};
  clear.bounds = clear.to;
  Emit(clear);
}

bool SdlRenderer::Op::operator==(const Op& o) const {
  return kind == o.kind && blend == o.blend && rgba == o.rgba && texture == o.texture &&
         serial == o.serial && from.x == o.from.x && from.y == o.from.y && from.w == o.from.w &&
         from.h == o.from.h && to.x == o.to.x && to.y == o.to.y && to.w == o.to.w &&
         to.h == o.to.h && area.x == o.area.x && area.y == o.area.y && area.w == o.area.w &&
         area.h == o.area.h && angle == o.angle && pivotX == o.pivotX && pivotY == o.pivotY;
}

void SdlRenderer::Emit(Op op) {
  ops.push_back(op);
}

namespace {

using Box4 = std::array<int, 4>;  // x0, y0, x1, y1

bool Meet(const Box4& a, const Box4& b) {
  return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
}
std::int64_t Area(const Box4& a) {
  return static_cast<std::int64_t>(a[2] - a[0]) * (a[3] - a[1]);
}
Box4 Join(const Box4& a, const Box4& b) {
  return {std::min(a[0], b[0]), std::min(a[1], b[1]), std::max(a[2], b[2]), std::max(a[3], b[3])};
}

// Adds a rectangle to the few that are drawn again, joining it to one it meets or nearly meets,
// and, when there are as many as may be, to the one that grows least.
void AddDirty(std::array<Box4, mostDirty>& dirty, int& count, Box4 r) {
  if (r[2] <= r[0] || r[3] <= r[1]) return;
  for (bool joined = true; joined;) {
    joined = false;
    for (int i = 0; i < count; ++i) {
      const Box4 both = Join(dirty[i], r);
      if (Meet(dirty[i], r) || Area(both) <= Area(dirty[i]) + Area(r) + mergeSlack) {
        r = both;
        dirty[i] = dirty[--count];
        joined = true;
        break;
      }
    }
  }
  if (count < mostDirty) {
    dirty[count++] = r;
    return;
  }
  int best = 0;
  for (int i = 1; i < count; ++i) {
    if (Area(Join(dirty[i], r)) - Area(dirty[i]) < Area(Join(dirty[best], r)) - Area(dirty[best]))
      best = i;
  }
  dirty[best] = Join(dirty[best], r);
}

}  // namespace

void SdlRenderer::Resolve() {
  ClearIfPending();
  resolved = true;
  const Box screen{0, 0, outputWidth, outputHeight};
  // Drawn where it changed only on a screen that keeps its pixels, of the same size as the last
  // frame's, from a first blit that covers it all; and not with a scaled blit, which SDL samples
  // a little differently when it is cut.
  bool whole = !software || drawWhole || outputWidth != shownWidth || outputHeight != shownHeight ||
               ops.empty() || ops.front().kind != Op::Kind::Fill || ops.front().blend ||
               ops.front().to.x > 0 || ops.front().to.y > 0 ||
               ops.front().to.x + ops.front().to.w < outputWidth ||
               ops.front().to.y + ops.front().to.h < outputHeight;
  for (const Op& op : ops) whole = whole || op.kind == Op::Kind::Scaled;
  for (const Op& op : shown) whole = whole || op.kind == Op::Kind::Scaled;
  std::array<Box4, mostDirty> dirty{};
  int count = 0;
  auto box4 = [](const Box& b) { return Box4{b.x, b.y, b.x + b.w, b.y + b.h}; };
  if (whole) {
    dirty[count++] = box4(screen);
    ++counters.wholeFrames;
  } else {
    // Blits at the same place in both frames that differ, and those that only one frame has.
    const std::size_t common = std::min(ops.size(), shown.size());
    for (std::size_t i = 0; i < common; ++i) {
      if (ops[i] == shown[i]) continue;
      AddDirty(dirty, count, box4(ops[i].bounds));
      AddDirty(dirty, count, box4(shown[i].bounds));
    }
    for (std::size_t i = common; i < ops.size(); ++i) AddDirty(dirty, count, box4(ops[i].bounds));
    for (std::size_t i = common; i < shown.size(); ++i)
      AddDirty(dirty, count, box4(shown[i].bounds));
  }
  for (int d = 0; d < count; ++d) {
    const Box4 c{std::max(dirty[d][0], 0), std::max(dirty[d][1], 0),
                 std::min(dirty[d][2], outputWidth), std::min(dirty[d][3], outputHeight)};
    if (c[2] <= c[0] || c[3] <= c[1]) continue;
    const Box clip{c[0], c[1], c[2] - c[0], c[3] - c[1]};
    const SDL_Rect sdlClip{clip.x, clip.y, clip.w, clip.h};
    if (!whole) SDL_RenderSetClipRect(renderer, &sdlClip);
    for (const Op& op : ops) {
      if (Meet(box4(op.bounds), c)) Replay(op, clip);
    }
  }
  if (!whole) SDL_RenderSetClipRect(renderer, nullptr);
  SDL_RenderFlush(renderer);
  drawWhole = false;
  shownWidth = outputWidth;
  shownHeight = outputHeight;
}

void SdlRenderer::Replay(const Op& op, const Box& clip) {
  const Uint8 r = static_cast<Uint8>(op.rgba >> 24), g = static_cast<Uint8>(op.rgba >> 16),
              b = static_cast<Uint8>(op.rgba >> 8), a = static_cast<Uint8>(op.rgba);
  const SDL_BlendMode mode = op.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
  // What of it falls within the clip, as the pixels it costs.
  const int x0 = std::max(op.bounds.x, clip.x), y0 = std::max(op.bounds.y, clip.y);
  const int x1 = std::min(op.bounds.x + op.bounds.w, clip.x + clip.w);
  const int y1 = std::min(op.bounds.y + op.bounds.h, clip.y + clip.h);
  const std::int64_t pixels =
      static_cast<std::int64_t>(std::max(0, x1 - x0)) * std::max(0, y1 - y0);
  (op.blend ? counters.blendedPixels : counters.copiedPixels) += pixels;
  if (op.kind == Op::Kind::Fill || op.kind == Op::Kind::Slanted) {
    SDL_SetRenderDrawBlendMode(renderer, mode);
    SDL_SetRenderDrawColor(renderer, r, g, b, a);
    if (op.kind == Op::Kind::Fill) {
      const SDL_Rect to{op.to.x, op.to.y, op.to.w, op.to.h};
      SDL_RenderFillRect(renderer, &to);
      return;
    }
    const float rad = op.angle * 3.14159265f / 180.0f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    const float hx = op.area.w / 2, hy = op.area.h / 2;
    const float cx = op.area.x + hx, cy = op.area.y + hy;
    const float corners[4][2] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
      v[i].position = {cx + corners[i][0] * cs - corners[i][1] * sn,
                       cy + corners[i][0] * sn + corners[i][1] * cs};
      v[i].color = {r, g, b, a};
      v[i].tex_coord = {0, 0};
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, nullptr, v, 4, indices, 6);
    return;
  }
  SDL_SetTextureBlendMode(op.texture, mode);
  SDL_SetTextureColorMod(op.texture, r, g, b);
  SDL_SetTextureAlphaMod(op.texture, a);
  if (op.kind == Op::Kind::Copy) {
    const SDL_Rect from{op.from.x, op.from.y, op.from.w, op.from.h};
    const SDL_Rect to{op.to.x, op.to.y, op.to.w, op.to.h};
    SDL_RenderCopy(renderer, op.texture, &from, &to);
  } else if (op.kind == Op::Kind::Turned) {
    const SDL_Rect to{op.to.x, op.to.y, op.to.w, op.to.h};
    const SDL_Point pivot{op.pivotX, op.pivotY};
    SDL_RenderCopyEx(renderer, op.texture, nullptr, &to, op.angle, &pivot, SDL_FLIP_NONE);
  } else {
    const SDL_FRect to{op.area.x, op.area.y, op.area.w, op.area.h};
    SDL_RenderCopyExF(renderer, op.texture, nullptr, &to, op.angle, nullptr, SDL_FLIP_NONE);
  }
}

std::size_t SdlRenderer::TexturesHeld() const {
  std::size_t held = 0;
  auto count = [&held](const SDL_Texture* t) { held += t != nullptr ? 1 : 0; };
  for (const auto& [look, c] : looks) {
    count(c.texture.get());
    count(c.core.get());
  }
  for (const auto& [look, spin] : spins) {
    for (const TexturePtr& t : spin.textures) count(t.get());
  }
  for (const auto& [text, entry] : textCache) {
    count(entry.fill.texture.get());
    count(entry.outline.texture.get());
    count(entry.shadow.texture.get());
  }
  return held;
}

void SdlRenderer::Evict() {
  const std::int64_t oldest = counters.frames - RasterCache::keepFrames;
  std::erase_if(looks, [&](auto& item) { return item.second.lastFrame < oldest; });
  std::erase_if(spins, [&](auto& item) { return item.second.lastFrame < oldest; });
  std::erase_if(sizes, [&](auto& item) { return item.second.lastFrame < oldest; });
  std::erase_if(textCache, [&](auto& item) { return item.second.fill.lastFrame < oldest; });
}

bool SdlRenderer::BurstFull(Burst& burst, int most) {
  if (counters.frames - burst.start >= RasterCache::burstFrames) burst = {counters.frames, 0};
  if (burst.count >= most) {
    // Still animating: it is taken to have stopped only after a quiet while.
    burst.start = counters.frames;
    return true;
  }
  ++burst.count;
  return false;
}

bool SdlRenderer::OnScreen(const Rect& box, float rotation) const {
  float halfW = box.w / 2, halfH = box.h / 2;
  if (rotation != 0.0f) {
    const float rad = rotation * 3.14159265f / 180.0f;
    const float cs = std::fabs(std::cos(rad)), sn = std::fabs(std::sin(rad));
    const float w = halfW * cs + halfH * sn, h = halfW * sn + halfH * cs;
    halfW = w;
    halfH = h;
  }
  // A pixel to spare for rounding and smoothed edges.
  const float cx = box.x + box.w / 2, cy = box.y + box.h / 2;
  return cx + halfW + 1 > 0 && cy + halfH + 1 > 0 &&
         cx - halfW - 1 < static_cast<float>(outputWidth) &&
         cy - halfH - 1 < static_cast<float>(outputHeight);
}

TexturePtr SdlRenderer::MakeTexture(SDL_Surface* surface, bool opaque) {
  TexturePtr texture(SDL_CreateTextureFromSurface(renderer, surface));
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture.get(), opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  ++counters.texturesCreated;
  return texture;
}

void SdlRenderer::Upload(SurfacePtr surface, Cached& into) {
  if (!surface) return;
  into.texture = MakeTexture(surface.get(), false);
  into.width = surface->w;
  into.height = surface->h;
  into.inked = {0, 0, surface->w, surface->h};
  if (software && surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
    const SpritePixels::Rect inked = SpritePixels::Measure(*surface, false).inked;
    into.inked = {inked.x, inked.y, inked.w, inked.h};
  }
  into.lastFrame = counters.frames;
  into.serial = ++nextSerial;
}

// The pixels of a look: rasterised at its size, tinted and turned. Null when the sprite cannot
// be drawn.
SurfacePtr SdlRenderer::Picture(const Look& look) {
  SurfacePtr surface = sprites.Rasterise(look.id, look.width, look.height);
  ++counters.spritesRasterised;
  if (!surface) return nullptr;
  if (!look.modulated && look.rgba != white) SpritePixels::Tint(*surface, look.rgba);
  if (look.turn == 0.0f) return surface;
  int w = 0, h = 0;
  SpritePixels::TurnedSize(look.width, look.height, look.turn, w, h);
  SurfacePtr turned(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (turned) SpritePixels::Turn(*surface, look.turn, turned->pixels, w, h, turned->pitch);
  return turned;
}

// Makes the textures of a look from its pixels (and frees them): in software, the opaque middle
// apart and the transparent margins cut away.
void SdlRenderer::Keep(SurfacePtr surface, const Look& look, Cached& into) {
  into.serial = ++nextSerial;
  into.width = surface->w;
  into.height = surface->h;
  into.inked = {0, 0, surface->w, surface->h};
  if (!software) {
    into.texture = MakeTexture(surface.get(), false);
    return;
  }
  const SpritePixels::Coverage cover = SpritePixels::Measure(*surface, !look.modulated);
  into.inked = {cover.inked.x, cover.inked.y, cover.inked.w, cover.inked.h};
  SpritePixels::Rect core = cover.opaque;
  // A modulated look may be drawn see-through; a core too small saves less than its blits cost.
  if (look.modulated || core.Area() < coreArea) core = {};
  if (cover.allOpaque && !look.modulated) core = {0, 0, surface->w, surface->h};
  if (core.Area() > 0) {
    // Without an alpha channel, in the screen's own format: a plain copy.
    const SurfacePtr view(SDL_CreateRGBSurfaceWithFormatFrom(
        static_cast<std::uint8_t*>(surface->pixels) + core.y * surface->pitch + core.x * 4, core.w,
        core.h, 32, surface->pitch, SDL_PIXELFORMAT_ARGB8888));
    const SurfacePtr solid(view ? SDL_ConvertSurfaceFormat(view.get(), SDL_PIXELFORMAT_RGB888, 0)
                                : nullptr);
    if (solid) into.core = MakeTexture(solid.get(), true);
    if (into.core) into.opaque = {core.x, core.y, core.w, core.h};
  }
  const bool coreIsAll = into.core && core.w == surface->w && core.h == surface->h;
  if (!coreIsAll && into.inked.w > 0) into.texture = MakeTexture(surface.get(), false);
}

SdlRenderer::Cached* SdlRenderer::FindLook(const Look& look) {
  auto it = looks.find(look);
  if (it == looks.end()) return nullptr;
  it->second.lastFrame = counters.frames;
  return &it->second;
}

SdlRenderer::Cached* SdlRenderer::MakeLook(const Look& look) {
  Cached c;
  c.lastFrame = counters.frames;
  if (SurfacePtr surface = Picture(look)) Keep(std::move(surface), look, c);
  // Kept even when it failed, so that a sprite that cannot be drawn is not tried every frame.
  return &looks.emplace(look, std::move(c)).first->second;
}

SdlRenderer::Sized* SdlRenderer::SizeOf(std::int32_t id, int width, int height) {
  const std::uint64_t k = static_cast<std::uint64_t>(static_cast<std::uint32_t>(id)) << 32 |
                          static_cast<std::uint64_t>(width & 0xFFFF) << 16 |
                          static_cast<std::uint64_t>(height & 0xFFFF);
  if (auto it = sizes.find(k); it != sizes.end()) {
    Sized& s = it->second;
    if (s.lastFrame != counters.frames) s.frameBefore = s.lastFrame;
    s.lastFrame = counters.frames;
    return &s;
  }
  // A sprite drawn at several sizes within a short while is being scaled by an animation:
  // until it settles, it is drawn from the closest picture it has.
  if (BurstFull(bursts[id], RasterCache::burstRasters)) {
    for (const auto& [look, c] : looks) {
      if (look.id == id && !c.Empty()) return nullptr;
    }
  }
  Sized& s = sizes[k];
  s.lastFrame = counters.frames;
  return &s;
}

// Whether value was drawn in the frame before this one too; notes that it is drawn in this one.
bool SdlRenderer::Held(Seen (&seen)[4], std::uint32_t value) {
  const std::int64_t now = counters.frames;
  Seen* slot = nullptr;
  for (Seen& s : seen) {
    if (s.last >= 0 && s.value == value) slot = &s;
  }
  if (!slot) {
    // In place of the one drawn longest ago.
    slot = &seen[0];
    for (Seen& s : seen) {
      if (s.last < slot->last) slot = &s;
    }
    *slot = {value, -1, -1};
  }
  if (slot->last != now) {
    slot->before = slot->last;
    slot->last = now;
  }
  return slot->before == now - 1;
}

void SdlRenderer::Put(const Cached& c, int x, int y, std::uint32_t rgba) {
  // The part of a texture at (sx, sy) in the picture, from (tx, ty) in the texture.
  auto copy = [&](SDL_Texture* t, bool blend, int tx, int ty, int sx, int sy, int w, int h) {
    if (w <= 0 || h <= 0) return;
    Op op;
    op.blend = blend;
    op.rgba = rgba;
    op.texture = t;
    op.serial = c.serial;
    op.from = {tx, ty, w, h};
    op.to = {x + sx, y + sy, w, h};
    op.bounds = op.to;
    Emit(op);
  };
  auto rim = [&](int sx, int sy, int w, int h) {
    copy(c.texture.get(), true, sx, sy, sx, sy, w, h);
  };
  const Box& in = c.inked;
  const Box& core = c.opaque;
  if (c.core) copy(c.core.get(), false, 0, 0, core.x, core.y, core.w, core.h);
  if (!c.texture) return;
  if (!c.core) {
    rim(in.x, in.y, in.w, in.h);
    return;
  }
  // The blended rim about the core: above it, below it, to its left and to its right.
  rim(in.x, in.y, in.w, core.y - in.y);
  rim(in.x, core.y + core.h, in.w, in.y + in.h - core.y - core.h);
  rim(in.x, core.y, core.x - in.x, core.h);
  rim(core.x + core.w, core.y, in.x + in.w - core.x - core.w, core.h);
}

// A texture blitted 1:1 with its top-left corner at (x, y), turned about the pivot (screen
// pixels) by SDL.
void SdlRenderer::Turned(const Cached& c, float x, float y, float rotation, float pivotX,
                         float pivotY, std::uint32_t rgba) {
  Op op;
  op.kind = Op::Kind::Turned;
  op.rgba = rgba;
  op.texture = c.texture.get();
  op.serial = c.serial;
  op.to = {Px(x), Px(y), c.width, c.height};
  op.angle = rotation;
  op.pivotX = Px(pivotX) - op.to.x;
  op.pivotY = Px(pivotY) - op.to.y;
  // All the turned picture may reach, with a pixel or two to spare for SDL's rounding.
  const float reach = std::hypot(static_cast<float>(std::max(op.pivotX, c.width - op.pivotX)),
                                 static_cast<float>(std::max(op.pivotY, c.height - op.pivotY)));
  const int r = static_cast<int>(std::ceil(reach)) + 2;
  op.bounds = {op.to.x + op.pivotX - r, op.to.y + op.pivotY - r, 2 * r, 2 * r};
  Emit(op);
}

void SdlRenderer::DrawNearest(const ImageQuad& quad, int width, int height) {
  const Cached* best = nullptr;
  int bestGap = 0;
  for (const auto& [look, c] : looks) {
    // Only an upright white picture can be tinted and turned by the blit.
    if (look.id != quad.spriteId || c.Empty() || look.turn != 0.0f || look.rgba != white) continue;
    const int gap = std::abs(c.width - width) + std::abs(c.height - height);
    if (!best || gap < bestGap) {
      best = &c;
      bestGap = gap;
    }
  }
  if (!best) return;
  ++counters.scaledBlits;
  Op op;
  op.kind = Op::Kind::Scaled;
  op.rgba = Rgba(quad.color);
  // A wholly opaque picture is all core, drawn blended here in case the colour is see-through.
  op.texture = best->texture ? best->texture.get() : best->core.get();
  op.serial = best->serial;
  op.area = quad.dest;
  op.angle = quad.rotation;
  const float reach = std::hypot(quad.dest.w, quad.dest.h) / 2 + 2;
  const float cx = quad.dest.x + quad.dest.w / 2, cy = quad.dest.y + quad.dest.h / 2;
  op.bounds = {static_cast<int>(std::floor(cx - reach)), static_cast<int>(std::floor(cy - reach)),
               static_cast<int>(std::ceil(2 * reach)) + 1,
               static_cast<int>(std::ceil(2 * reach)) + 1};
  Emit(op);
}

void SdlRenderer::DrawSpinning(const ImageQuad& quad, const Look& upright) {
  Spin& spin = spins[upright];
  if (spin.lastFrame != counters.frames) spin.used = 0;
  spin.lastFrame = counters.frames;
  const int w = upright.width, h = upright.height;
  if (!spin.upright) spin.upright = Picture(upright);
  if (!spin.upright) return;
  // Each blit of the frame turns into a texture of its own: they are carried out at the end.
  if (spin.used == spin.textures.size()) {
    // Room for the picture at any turn.
    const int side = static_cast<int>(std::ceil(std::hypot(w, h))) + 4;
    TexturePtr t(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                   side, side));
    if (!t) return;
    ++counters.texturesCreated;
    spin.textures.push_back(std::move(t));
  }
  SDL_Texture* texture = spin.textures[spin.used++].get();
  int turnedW = 0, turnedH = 0;
  SpritePixels::TurnedSize(w, h, quad.rotation, turnedW, turnedH);
  const SDL_Rect area{0, 0, turnedW, turnedH};
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, &area, &pixels, &pitch) != 0) return;
  SpritePixels::Turn(*spin.upright, quad.rotation, pixels, turnedW, turnedH, pitch);
  SDL_UnlockTexture(texture);
  // Centred where the quad's centre is, to the nearest pixel.
  const float cx = quad.dest.x + quad.dest.w / 2, cy = quad.dest.y + quad.dest.h / 2;
  Op op;
  op.rgba = upright.modulated ? Rgba(quad.color) : white;
  op.texture = texture;
  op.serial = ++nextSerial;  // new pixels every time
  op.from = {0, 0, turnedW, turnedH};
  op.to = {Px(cx - static_cast<float>(turnedW) / 2), Px(cy - static_cast<float>(turnedH) / 2),
           turnedW, turnedH};
  op.bounds = op.to;
  Emit(op);
}

void SdlRenderer::DrawImage(const ImageQuad& quad) {
  const int w = Px(quad.dest.w), h = Px(quad.dest.h);
  if (w <= 0 || h <= 0 || quad.color.a <= 0.0f || !OnScreen(quad.dest, quad.rotation)) return;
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
    Op op;
    op.kind = quad.rotation == 0.0f ? Op::Kind::Fill : Op::Kind::Slanted;
    op.blend = !opaque;
    op.rgba = Rgba(quad.color);
    if (quad.rotation == 0.0f) {
      op.to = {Px(quad.dest.x), Px(quad.dest.y), w, h};
      op.bounds = op.to;
    } else {
      op.area = quad.dest;
      op.angle = quad.rotation;
      const float reach = std::hypot(quad.dest.w, quad.dest.h) / 2 + 1;
      op.bounds = {
          static_cast<int>(std::floor(cx - reach)), static_cast<int>(std::floor(cy - reach)),
          static_cast<int>(std::ceil(2 * reach)) + 1, static_cast<int>(std::ceil(2 * reach)) + 1};
    }
    Emit(op);
    return;
  }
  ClearIfPending();
  // A sprite blown up past any screen is not rasterised at its size: it is drawn scaled.
  Sized* sized = w <= RasterCache::largest && h <= RasterCache::largest
                     ? SizeOf(quad.spriteId, w, h)
                     : nullptr;
  if (!sized) {
    DrawNearest(quad, w, h);
    return;
  }
  Look look{quad.spriteId, w, h, Rgba(quad.color), quad.rotation, false};
  if (!software) {
    // The GPU tints and turns as it blits, at no cost.
    look = {quad.spriteId, w, h, white, 0, true};
  }
  // A colour or a turn is baked into a picture of its own when the sprite is first seen at this
  // size, or when it has held since the last frame: one that changes from frame to frame (a
  // fade, a spinning ball) is tinted by the blit or turned anew at each frame instead.
  const bool fresh = sized->frameBefore != counters.frames - 1;
  std::uint32_t turnBits = 0;
  std::memcpy(&turnBits, &look.turn, sizeof turnBits);
  const bool tintHeld = look.rgba != white && Held(sized->tintsSeen, look.rgba);
  const bool turnHeld = look.turn != 0.0f && Held(sized->turnsSeen, turnBits);
  Cached* c = FindLook(look);
  if (!c && look.rgba != white && ((!fresh && !tintHeld) || BurstFull(sized->tints, burstTints))) {
    look.rgba = white;
    look.modulated = true;
    c = FindLook(look);
  }
  if (!c && look.turn != 0.0f && ((!fresh && !turnHeld) || BurstFull(sized->turns, burstTurns))) {
    Look upright = look;
    upright.turn = 0;
    DrawSpinning(quad, upright);
    return;
  }
  if (!c) c = MakeLook(look);
  if (c->Empty()) return;
  const std::uint32_t tint = look.modulated ? Rgba(quad.color) : white;
  if (!software) {
    Turned(*c, quad.dest.x, quad.dest.y, quad.rotation, cx, cy, tint);
    return;
  }
  // A turned picture is larger than the quad: centred where the quad's centre is.
  if (look.turn == 0.0f) {
    Put(*c, Px(quad.dest.x), Px(quad.dest.y), tint);
  } else {
    Put(*c, Px(cx - static_cast<float>(c->width) / 2), Px(cy - static_cast<float>(c->height) / 2),
        tint);
  }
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
    it = textCache.emplace(key, std::move(entry)).first;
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

  // Shadow, outline, text: back to front, each where its pixels are.
  const auto d = static_cast<float>(entry->outlinePx);
  const Vec2 s = run.shadowDistance;
  if (run.rotation == 0.0f) {
    const float spare = d + std::max(std::fabs(s.x), std::fabs(s.y));
    if (!OnScreen({x - spare, y - spare, w + 2 * spare, h + 2 * spare}, 0)) return;
    if (entry->shadow.texture) Put(entry->shadow, Px(x + s.x), Px(y + s.y));
    if (entry->outline.texture) Put(entry->outline, Px(x - d), Px(y - d));
    Put(fill, Px(x), Px(y));
    return;
  }
  if (const Cached& sh = entry->shadow; sh.texture)
    Turned(sh, x + s.x, y + s.y, run.rotation, cx + s.x, cy + s.y, white);
  if (const Cached& o = entry->outline; o.texture)
    Turned(o, x - d, y - d, run.rotation, cx, cy, white);
  Turned(fill, x, y, run.rotation, cx, cy, white);
}

void SdlRenderer::Present() {
  if (!resolved) Resolve();
  if (!capturePath.empty()) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    const SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    std::string why;
    if (!shot || SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                      shot->pitch) != 0) {
      why = SDL_GetError();
    } else {
      why = WritePng(shot.get(), capturePath);
    }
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
