/*
 * Keeps a map from sprite name to id and size and answers LoadSprite from it. Names get in through
 * Add, through AddFolder's scan, or on first request, when FromFolder tries the set folder. A name
 * found nowhere is remembered and gives an empty Sprite.
 */
#include "platform/headless/HeadlessResources.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/core/PictureSize.h"

HeadlessResources::HeadlessResources(LogSink& logSink, Vec2 size)
    : log(logSink), assumedSize(size) {}

void HeadlessResources::SetFolder(std::filesystem::path path) {
  folder = std::move(path);
}

int HeadlessResources::AddFolder(const std::filesystem::path& path) {
  std::error_code error;
  int found = 0;
  // With the error code, a folder that cannot be opened gives an empty loop instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(path, error)) {
    const auto& file = entry.path();
    if (file.extension() != ".svg" && file.extension() != ".png") continue;
    // An SVG comes before a PNG of the same name, as on the desktop.
    const std::string name = file.stem().string();
    auto svg = file;
    svg.replace_extension(".svg");
    // A PNG with an SVG beside it takes the SVG's size, so the listing order does not matter.
    const Vec2 size = DeclaredPictureSize(
        file.extension() == ".png" && std::filesystem::exists(svg) ? svg : file);
    if (size.x <= 0) continue;
    Add(name, size);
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
  // Names are never removed, so the count is an unused id: 0, then 1. A name added again keeps its
  // id.
  sprites.emplace(std::string(name), Known{static_cast<std::int32_t>(sprites.size()), size});
}

bool HeadlessResources::FromFolder(const std::string& name) {
  if (folder.empty()) return false;
  for (const char* extension : {".svg", ".png"}) {
    const Vec2 size = DeclaredPictureSize(folder / (name + extension));
    if (size.x > 0) {
      Add(name, size);
      return true;
    }
  }
  return false;
}

Sprite HeadlessResources::LoadSprite(std::string_view name) {
  if (name.empty()) return {};
  auto it = sprites.find(name);
  // A name already reported is not looked for on disk again, but one added since is still found.
  if (it == sprites.end() && !reportedMissing.contains(name) && FromFolder(std::string(name)))
    it = sprites.find(name);
  if (it != sprites.end()) return Sprite{it->second.id, it->first, it->second.size};
  if (reportedMissing.emplace(name).second) {
    const std::string where =
        folder.empty() ? "" : " (" + folder.string() + "/" + std::string(name) + ".svg or .png)";
    log.Line("resources: no sprite " + std::string(name) + where);
  }
  return {};
}
