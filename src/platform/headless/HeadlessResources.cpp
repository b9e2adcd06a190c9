#include "platform/headless/HeadlessResources.h"

#include <system_error>

HeadlessResources::HeadlessResources(LogSink& logSink, Vec2 size)
    : log(logSink), assumedSize(size) {}

int HeadlessResources::AddFolder(const std::filesystem::path& folder) {
  std::error_code error;
  int found = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const auto& path = entry.path();
    if (path.extension() != ".svg" && path.extension() != ".png") continue;
    Add(path.stem().string());
    ++found;
  }
  return found;
}

void HeadlessResources::Add(std::string_view name) {
  Add(name, assumedSize);
}

void HeadlessResources::Add(std::string_view name, Vec2 size) {
  auto it = sprites.find(name);
  if (it != sprites.end()) {
    it->second.size = size;
    return;
  }
  sprites.emplace(std::string(name), Known{static_cast<std::int32_t>(sprites.size()), size});
}

Sprite HeadlessResources::LoadSprite(std::string_view name) {
  const auto it = sprites.find(name);
  if (it != sprites.end()) return Sprite{it->second.id, it->first, it->second.size};
  if (reportedMissing.emplace(name).second) log.Line("resources: no sprite " + std::string(name));
  return {};
}
