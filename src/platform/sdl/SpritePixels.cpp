/*
 * Works directly on 32-bit pixels with alpha in the top byte. Measure finds the box of visible
 * pixels and, on request, the largest opaque rectangle; Tint multiplies colours in place.
 * TurnedSize gives the dimensions of the buffer that the caller hands to Turn, which then fills it
 * by looking up, for each output pixel, where it came from in the source.
 */
#include "platform/sdl/SpritePixels.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// The pitch is in bytes and may exceed 4 x width, so the step is made on a byte pointer before the
// cast.
const std::uint32_t* Row(const SDL_Surface& s, int y) {
  return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s.pixels) +
                                                static_cast<std::ptrdiff_t>(y) * s.pitch);
}

}  // namespace

SpritePixels::Coverage SpritePixels::Measure(const SDL_Surface& s, bool findOpaque) {
  Coverage c;
  const int w = s.w, h = s.h;
  if (w <= 0 || h <= 0) return c;
  int minX = w, maxX = -1, minY = h, maxY = -1;
  std::uint32_t all = 0xFF;
  for (int y = 0; y < h; ++y) {
    const std::uint32_t* row = Row(s, y);
    // ANDing the alphas leaves 0xFF only if every pixel is opaque; ORing them leaves 0 only if
    // every pixel is fully transparent.
    std::uint32_t rowAll = 0xFF, rowAny = 0;
    for (int x = 0; x < w; ++x) {
      rowAll &= row[x] >> 24;
      rowAny |= row[x] >> 24;
    }
    all &= rowAll;
    // Past this test the row has a visible pixel, which is what stops the two scans below inside
    // the row.
    if (rowAny == 0) continue;
    minY = std::min(minY, y);
    maxY = y;
    int left = 0, right = w - 1;
    while (row[left] >> 24 == 0) ++left;
    while (row[right] >> 24 == 0) --right;
    minX = std::min(minX, left);
    maxX = std::max(maxX, right);
  }
  if (maxX < 0) return c;
  c.inked = {minX, minY, maxX - minX + 1, maxY - minY + 1};
  c.allOpaque = all == 0xFF;
  if (c.allOpaque) c.opaque = c.inked;
  if (c.allOpaque || !findOpaque) return c;
  // Row by row, how many opaque pixels stand in each column down to this row; the largest
  // rectangle under that skyline, kept over all rows, is the largest opaque rectangle.
  std::vector<int> heights(static_cast<std::size_t>(w), 0);
  std::vector<int> rising;
  rising.reserve(static_cast<std::size_t>(w) + 1);
  // Rows outside the inked box hold no opaque pixel, so the search skips them.
  for (int y = c.inked.y; y < c.inked.y + c.inked.h; ++y) {
    const std::uint32_t* row = Row(s, y);
    for (int x = 0; x < w; ++x) {
      int& column = heights[static_cast<std::size_t>(x)];
      column = row[x] >> 24 == 255 ? column + 1 : 0;
    }
    rising.clear();
    // The stack holds columns of rising height. A lower column ends the rectangles of the taller
    // ones before it, and the extra step at x = w, with height 0, ends the rest. Heights 2, 3, 1:
    // at x = 2 the 3 gives area 3 x 1, then the 2 gives 2 x 2 = 4, which stands, as the final 1 x
    // 3 is smaller.
    for (int x = 0; x <= w; ++x) {
      const int here = x < w ? heights[static_cast<std::size_t>(x)] : 0;
      while (!rising.empty() && heights[static_cast<std::size_t>(rising.back())] >= here) {
        const int tall = heights[static_cast<std::size_t>(rising.back())];
        rising.pop_back();
        const int left = rising.empty() ? 0 : rising.back() + 1;
        if (tall * (x - left) > c.opaque.Area()) c.opaque = {left, y - tall + 1, x - left, tall};
      }
      rising.push_back(x);
    }
  }
  return c;
}

void SpritePixels::Tint(SDL_Surface& s, std::uint32_t rgba) {
  // The tint has red in its top byte while the pixels have alpha there, hence the different
  // shifts. A channel of 200 tinted by 128 becomes 100.
  const std::uint32_t mr = rgba >> 24, mg = rgba >> 16 & 255, mb = rgba >> 8 & 255, ma = rgba & 255;
  for (int y = 0; y < s.h; ++y) {
    auto* row = const_cast<std::uint32_t*>(Row(s, y));
    for (int x = 0; x < s.w; ++x) {
      const std::uint32_t p = row[x];
      // Rounded down, as SDL's colour modulation is.
      row[x] = ((p >> 24) * ma / 255) << 24 | ((p >> 16 & 255) * mr / 255) << 16 |
               ((p >> 8 & 255) * mg / 255) << 8 | (p & 255) * mb / 255;
    }
  }
}

void SpritePixels::TurnedSize(int w, int h, float degrees, int& outW, int& outH) {
  const double rad = static_cast<double>(degrees) * std::numbers::pi / 180.0;
  const double cs = std::fabs(std::cos(rad)), sn = std::fabs(std::sin(rad));
  // The small allowance keeps a quarter turn from gaining a pixel through rounding.
  outW = static_cast<int>(std::ceil(w * cs + h * sn - 1e-3)) + 2;
  outH = static_cast<int>(std::ceil(w * sn + h * cs - 1e-3)) + 2;
  // An odd difference would put the centre half a pixel off, so one pixel is added. A 10 x 5
  // picture at 90 degrees gives 7 x 12, then 8 x 13.
  outW += (outW - w) & 1;
  outH += (outH - h) & 1;
}

void SpritePixels::Turn(const SDL_Surface& source, float degrees, void* out, int outW, int outH,
                        int outPitch) {
  const int w = source.w, h = source.h;
  const double rad = static_cast<double>(degrees) * std::numbers::pi / 180.0;
  const auto cs = static_cast<float>(std::cos(rad)), sn = static_cast<float>(std::sin(rad));
  // Reads beyond the source count as transparent, which fades the border.
  auto texel = [&](int x, int y) -> std::uint32_t {
    return x < 0 || y < 0 || x >= w || y >= h ? 0u : Row(source, y)[x];
  };
  for (int j = 0; j < outH; ++j) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(out) +
                                                 static_cast<std::ptrdiff_t>(j) * outPitch);
    const float py = static_cast<float>(j) + 0.5f - static_cast<float>(outH) / 2;
    for (int i = 0; i < outW; ++i) {
      const float px = static_cast<float>(i) + 0.5f - static_cast<float>(outW) / 2;
      // Turned back onto the source, in texel centres.
      const float fx = px * cs + py * sn + static_cast<float>(w) / 2 - 0.5f;
      const float fy = -px * sn + py * cs + static_cast<float>(h) / 2 - 0.5f;
      const float floorX = std::floor(fx), floorY = std::floor(fy);
      const int x0 = static_cast<int>(floorX), y0 = static_cast<int>(floorY);
      // -1 is let through, because the neighbour at 0 still contributes to such a pixel.
      if (x0 < -1 || y0 < -1 || x0 >= w || y0 >= h) {
        row[i] = 0;
        continue;
      }
      const float tx = fx - floorX, ty = fy - floorY;
      const std::uint32_t p[4] = {texel(x0, y0), texel(x0 + 1, y0), texel(x0, y0 + 1),
                                  texel(x0 + 1, y0 + 1)};
      // The four weights sum to 1: tx 0.25 and ty 0.5 give 0.375, 0.125, 0.375, 0.125.
      const float weight[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
      // Blended with each texel's colour weighted by its alpha, so that the transparent
      // pixels around the picture add no colour to its edge.
      float a = 0, r = 0, g = 0, b = 0;
      for (int k = 0; k < 4; ++k) {
        const float wa = weight[k] * static_cast<float>(p[k] >> 24);
        a += wa;
        r += wa * static_cast<float>(p[k] >> 16 & 255);
        g += wa * static_cast<float>(p[k] >> 8 & 255);
        b += wa * static_cast<float>(p[k] & 255);
      }
      // Such an alpha would round to 0, and leaving here also keeps the divisions below from
      // dividing by zero.
      if (a < 0.5f) {
        row[i] = 0;
        continue;
      }
      auto byte = [](float v) {
        return static_cast<std::uint32_t>(std::clamp(std::lround(v), 0L, 255L));
      };
      // Dividing by a takes the alpha weighting out again: red 200 at alpha 255, half covered,
      // gives a = 127.5 and r = 25500, so alpha 128 and red still 200.
      row[i] = byte(a) << 24 | byte(r / a) << 16 | byte(g / a) << 8 | byte(b / a);
    }
  }
}
