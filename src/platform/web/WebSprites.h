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
  // Hands up to count more pictures of the folder to the page (a sprite is otherwise loaded when
  // first asked for): after the first frame, a few a frame, so that the page can decode them
  // before they are drawn. The page decodes a picture when it is first drawn.
  int LoadSome(int count);
  bool AllLoaded() const;
  // The browser's index of a sprite's picture, or -1.
  int Picture(std::int32_t id) const;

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
  bool listed = false;                // the folder was read
  std::vector<std::string> unlisted;  // the folder's pictures not loaded yet
};
