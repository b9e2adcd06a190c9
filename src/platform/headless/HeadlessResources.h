#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/LogSink.h"
#include "platform/core/Backend.h"

// Sprites known by name only: the NAME.svg and NAME.png files of a folder, or names added by a
// test, all of one assumed natural size unless a test says otherwise.
class HeadlessResources final : public ResourceLoader {
 public:
  explicit HeadlessResources(LogSink& log, Vec2 assumedSize = {100, 100});

  int AddFolder(const std::filesystem::path& folder);  // names found; 0 for a missing folder
  void Add(std::string_view name);                     // at the assumed size
  void Add(std::string_view name, Vec2 size);

  Sprite LoadSprite(std::string_view name) override;

  std::size_t Count() const { return sprites.size(); }

 private:
  struct Known {
    std::int32_t id;
    Vec2 size;
  };
  LogSink& log;
  Vec2 assumedSize;
  std::map<std::string, Known, std::less<>> sprites;
  std::set<std::string, std::less<>> reportedMissing;
};
