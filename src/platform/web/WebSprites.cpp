/*
 * Turns a sprite's name into an id, a size and a picture held by the page. LoadSprite answers from
 * byName or missing when it can and reads the folder for other names; the id it gives is an index
 * into sources, which is only ever appended to, so an id stays good. LoadSome feeds the folder's
 * names through that same LoadSprite, and Picture leads from an id back to the page's own index.
 */
#include "platform/web/WebSprites.h"

#include <emscripten/emscripten.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/PictureSize.h"

// clang-format off
EM_JS(int, BcAddPicture, (const std::uint8_t* bytes, int length, int svg), {
  return BcHost.addPicture(HEAPU8.slice(bytes, bytes + length), svg !== 0);
});
// clang-format on

namespace {

std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return {};
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

WebSprites::WebSprites(std::string folderPath, LogSink& logSink)
    : folder(std::move(folderPath)), log(logSink) {}

Sprite WebSprites::LoadSprite(std::string_view name) {
  const std::string key(name);
  if (auto it = byName.find(key); it != byName.end()) {
    const Source& s = sources[static_cast<std::size_t>(it->second)];
    return {it->second, s.name, s.size};
  }
  if (name.empty() || missing.contains(key)) return {};

  const std::string base = folder + "/" + key;
  // The .svg goes first; one without a declared width or without bytes falls through to the .png.
  for (const bool svg : {true, false}) {
    const std::string path = base + (svg ? ".svg" : ".png");
    const Vec2 size = DeclaredPictureSize(path);
    if (size.x <= 0) continue;
    const std::vector<std::uint8_t> bytes = ReadFile(path);
    if (bytes.empty()) continue;
    Source source{key, size,
                  BcAddPicture(bytes.data(), static_cast<int>(bytes.size()), svg ? 1 : 0)};
    const auto id = static_cast<std::int32_t>(sources.size());
    sources.push_back(std::move(source));
    byName.emplace(key, id);
    return {id, key, size};
  }
  // Remembered, so that asking again costs neither a file read nor a second log line.
  missing.insert(key);
  log.Line("resources: no sprite " + key + " (" + base + ".svg or .png)");
  return {};
}

int WebSprites::LoadSome(int count) {
  if (!listed) {
    listed = true;
    std::error_code error;
    // A set, so that a name with both an .svg and a .png is listed once.
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
      const auto& file = entry.path();
      if (file.extension() == ".svg" || file.extension() == ".png") names.insert(file.stem());
    }
    unlisted.assign(names.begin(), names.end());
  }
  int loaded = 0;
  // A name that LoadSprite already served, or cannot load, still uses up one of count.
  for (; count > 0 && !unlisted.empty(); --count) {
    loaded += LoadSprite(unlisted.back()) ? 1 : 0;
    unlisted.pop_back();
  }
  return loaded;
}

bool WebSprites::AllLoaded() const {
  return listed && unlisted.empty();
}

int WebSprites::Picture(std::int32_t id) const {
  if (id < 0 || static_cast<std::size_t>(id) >= sources.size()) return -1;
  return sources[static_cast<std::size_t>(id)].picture;
}
