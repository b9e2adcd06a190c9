#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/LogSink.h"
#include "platform/core/Backend.h"

// Sprites by name from the packed assets (FOLDER/NAME.svg, else NAME.png). The size is the one
// the file declares, read here at once; the picture itself is handed to the browser, which
// decodes it in the background and later draws it at whatever size it is drawn at.
class WebSprites final : public ResourceLoader {
 public:
  WebSprites(std::string folder, LogSink& log);

  Sprite LoadSprite(std::string_view name) override;
  // Loads every picture of the folder, so that none is still being decoded when first drawn.
  int LoadAll();
  // The browser's index of a sprite's picture, or -1.
  int Picture(std::int32_t id) const;
  // Pictures the browser is still decoding.
  static int PicturesPending();

 private:
  struct Source {
    std::string name;
    Vec2 size;
    int picture = -1;
  };

  std::string folder;
  LogSink& log;
  std::vector<Source> sources;
  std::unordered_map<std::string, std::int32_t> byName;
  std::set<std::string, std::less<>> missing;
};
