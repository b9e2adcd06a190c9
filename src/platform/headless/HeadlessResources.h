#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/LogSink.h"
#include "platform/core/Backend.h"

// Sprites known by name only, nothing rasterised. From a folder they are found as the desktop
// finds them: NAME.svg, else NAME.png, at the size the file declares, a missing one logged once
// with the same line. A test may also add names of its own, at an assumed size unless it gives
// one.
class HeadlessResources final : public ResourceLoader {
 public:
  explicit HeadlessResources(LogSink& log, Vec2 assumedSize = {100, 100});

  // Looks sprites up in folder when they are first asked for, as the desktop backend does.
  void SetFolder(std::filesystem::path folder);
  // Knows every NAME.svg and NAME.png of folder at once; the names found, 0 for a missing folder.
  int AddFolder(const std::filesystem::path& folder);
  void Add(std::string_view name);  // at the assumed size
  void Add(std::string_view name, Vec2 size);

  Sprite LoadSprite(std::string_view name) override;

  std::size_t Count() const { return sprites.size(); }

 private:
  struct Known {
    std::int32_t id;
    Vec2 size;
  };
  bool FromFolder(const std::string& name);

  LogSink& log;
  Vec2 assumedSize;
  std::filesystem::path folder;  // empty: only the names added
  std::map<std::string, Known, std::less<>> sprites;
  std::set<std::string, std::less<>> reportedMissing;
};
