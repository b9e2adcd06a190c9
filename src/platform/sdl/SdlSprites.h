#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/LogSink.h"
#include "platform/core/Backend.h"
#include "platform/sdl/SdlOwned.h"

// The sprites of assets/sprites/: NAME.svg (kept as its source, so that it can be rasterised at
// any size) or NAME.png (kept as pixels). Ids index the loaded sprites in loading order.
class SdlSprites final : public ResourceLoader {
 public:
  SdlSprites(std::string folder, LogSink& log);
  ~SdlSprites() override;
  SdlSprites(const SdlSprites&) = delete;
  SdlSprites& operator=(const SdlSprites&) = delete;

  Sprite LoadSprite(std::string_view name) override;

  // A new surface of exactly width x height pixels (ARGB8888) with sprite id drawn to fill it;
  // null for an unknown id or a failure.
  SurfacePtr Rasterise(std::int32_t id, int width, int height);
  std::int64_t RasterCount() const { return rasterCount; }

 private:
  struct Source {
    std::string name;
    std::vector<std::uint8_t> svg;  // the file, for an SVG
    SurfacePtr pixels;              // the picture, for a PNG
    int width = 0;                  // natural size in pixels
    int height = 0;
  };

  std::string folder;
  LogSink& log;
  std::vector<Source> sources;
  std::unordered_map<std::string, std::int32_t> byName;
  std::unordered_set<std::string> missing;  // logged once each
  std::int64_t rasterCount = 0;
};
