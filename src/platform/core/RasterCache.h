#pragma once

#include <cstdint>

// When the renderers (desktop and browser) keep, drop and stop caching the rasters of sprites:
// one set of figures, so that both backends re-rasterise at the same moments.
struct RasterCache {
  // Frames a raster may go unused before it is released, and how often the caches are swept.
  static constexpr std::int64_t keepFrames = 300;
  static constexpr std::int64_t sweepEvery = 120;
  // A sprite rasterised this many times within this many frames is taken to be animating in size.
  static constexpr int burstRasters = 4;
  static constexpr std::int64_t burstFrames = 30;
  // Pixels, either side, of the largest raster made; a sprite blown up past it is scaled. 4096:
  // the texture size the GPUs the game meets accept at the least (the desktop's figure; the
  // browser's 4095 was one short for no reason).
  static constexpr int largest = 4096;
};
