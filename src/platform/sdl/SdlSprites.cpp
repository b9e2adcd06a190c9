#include "platform/sdl/SdlSprites.h"

#include <SDL.h>
#include <SDL_image.h>

#include <charconv>
#include <fstream>
#include <iterator>
#include <string_view>
#include <tuple>
#include <utility>

#include "platform/sdl/QuietStderr.h"

namespace {

std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return {};
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The surface as ARGB8888, which every blit and stretch below works in; frees the original.
SDL_Surface* ToArgb(SDL_Surface* surface) {
  if (!surface || surface->format->format == SDL_PIXELFORMAT_ARGB8888) return surface;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(surface);
  return converted;
}

// A copy stretched to exactly width x height, bilinear; frees the original.
SDL_Surface* Stretch(SDL_Surface* surface, int width, int height) {
  if (!surface || (surface->w == width && surface->h == height)) return surface;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (out && SDL_SoftStretchLinear(surface, nullptr, out, nullptr) != 0) {
    // Linear stretching refuses some shapes; the plain one never does.
    SDL_SoftStretch(surface, nullptr, out, nullptr);
  }
  SDL_FreeSurface(surface);
  return out;
}

// The value of attribute name in an element's opening tag, or "" when it has none.
std::string_view AttributeOf(std::string_view tag, std::string_view name) {
  for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    // A whole attribute name: "width", not the end of "stroke-width".
    const char before = at > 0 ? tag[at - 1] : ' ';
    if (before != ' ' && before != '\t' && before != '\n' && before != '\r') continue;
    std::size_t i = at + name.size();
    while (i < tag.size() && (tag[i] == ' ' || tag[i] == '\t' || tag[i] == '\n')) ++i;
    if (i >= tag.size() || tag[i] != '=') continue;
    ++i;
    while (i < tag.size() && (tag[i] == ' ' || tag[i] == '\t' || tag[i] == '\n')) ++i;
    if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) return {};
    const std::size_t end = tag.find(tag[i], i + 1);
    if (end == std::string_view::npos) return {};
    return tag.substr(i + 1, end - i - 1);
  }
  return {};
}

// A whole number of pixels, written plainly ("300", "300px"); 0 for anything else, which is left
// to the rasteriser to size.
int WholePixels(std::string_view v) {
  if (v.ends_with("px")) v.remove_suffix(2);
  int n = 0;
  const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), n);
  return error == std::errc() && end == v.data() + v.size() && n > 0 ? n : 0;
}

// The size an SVG declares on its root element, width and height or else the viewBox's, when
// both are whole pixels; {0, 0} when the file does not say it so plainly.
std::pair<int, int> DeclaredSize(const std::vector<std::uint8_t>& svg) {
  const std::string_view text(reinterpret_cast<const char*>(svg.data()), svg.size());
  std::size_t open = text.find("<svg");
  while (open != std::string_view::npos && open + 4 < text.size() && text[open + 4] != ' ' &&
         text[open + 4] != '\n' && text[open + 4] != '\t' && text[open + 4] != '\r') {
    open = text.find("<svg", open + 1);
  }
  if (open == std::string_view::npos) return {0, 0};
  const std::size_t close = text.find('>', open);
  if (close == std::string_view::npos) return {0, 0};
  const std::string_view tag = text.substr(open, close - open);
  const std::string_view width = AttributeOf(tag, "width"), height = AttributeOf(tag, "height");
  if (!width.empty() || !height.empty()) return {WholePixels(width), WholePixels(height)};
  // "min-x min-y width height", apart by spaces or commas.
  std::string_view box = AttributeOf(tag, "viewBox");
  std::string_view parts[4];
  for (std::string_view& part : parts) {
    while (!box.empty() && (box.front() == ' ' || box.front() == ',')) box.remove_prefix(1);
    const std::size_t end = std::min(box.find_first_of(" ,"), box.size());
    part = box.substr(0, end);
    box.remove_prefix(end);
  }
  return {WholePixels(parts[2]), WholePixels(parts[3])};
}

}  // namespace

SdlSprites::SdlSprites(std::string folderPath, LogSink& logSink)
    : folder(std::move(folderPath)), log(logSink) {}

SdlSprites::~SdlSprites() {
  for (Source& s : sources) SDL_FreeSurface(s.pixels);
}

Sprite SdlSprites::LoadSprite(std::string_view name) {
  const std::string key(name);
  if (auto it = byName.find(key); it != byName.end()) {
    const Source& s = sources[static_cast<std::size_t>(it->second)];
    return {it->second, s.name, {static_cast<float>(s.width), static_cast<float>(s.height)}};
  }
  if (name.empty() || missing.contains(key)) return {};

  Source source;
  source.name = key;
  const std::string base = folder + "/" + key;
  source.svg = ReadFile(base + ".svg");
  if (!source.svg.empty()) {
    // The natural size is the one the SVG declares. Read from its root element it costs nothing;
    // only a size written otherwise (units, fractions, none at all) is learnt by rasterising it.
    std::tie(source.width, source.height) = DeclaredSize(source.svg);
  }
  if (!source.svg.empty() && (source.width <= 0 || source.height <= 0)) {
    SDL_RWops* rw = SDL_RWFromConstMem(source.svg.data(), static_cast<int>(source.svg.size()));
    if (SDL_Surface* probe = IMG_LoadSVG_RW(rw)) {
      source.width = probe->w;
      source.height = probe->h;
      SDL_FreeSurface(probe);
    } else {
      source.svg.clear();
    }
    SDL_RWclose(rw);
  }
  if (source.svg.empty()) {
    // libpng tells its complaints about a damaged file on standard error; the one line below
    // says it all.
    const QuietStderr quiet;
    source.pixels = ToArgb(IMG_Load((base + ".png").c_str()));
    if (source.pixels) {
      source.width = source.pixels->w;
      source.height = source.pixels->h;
    }
  }
  if (source.svg.empty() && !source.pixels) {
    missing.insert(key);
    log.Line("resources: no sprite " + key + " (" + base + ".svg or .png)");
    return {};
  }
  const auto id = static_cast<std::int32_t>(sources.size());
  sources.push_back(std::move(source));
  byName.emplace(key, id);
  const Source& s = sources.back();
  return {id, s.name, {static_cast<float>(s.width), static_cast<float>(s.height)}};
}

SDL_Surface* SdlSprites::Rasterise(std::int32_t id, int width, int height) {
  if (id < 0 || static_cast<std::size_t>(id) >= sources.size() || width <= 0 || height <= 0) {
    return nullptr;
  }
  const Source& s = sources[static_cast<std::size_t>(id)];
  ++rasterCount;
  if (!s.svg.empty()) {
    // The SVG is drawn at the requested size keeping its aspect; a differing aspect is then
    // stretched once here, so that drawing never scales.
    SDL_RWops* rw = SDL_RWFromConstMem(s.svg.data(), static_cast<int>(s.svg.size()));
    SDL_Surface* surface = ToArgb(IMG_LoadSizedSVG_RW(rw, width, height));
    SDL_RWclose(rw);
    return Stretch(surface, width, height);
  }
  SDL_Surface* copy = SDL_DuplicateSurface(s.pixels);
  return Stretch(ToArgb(copy), width, height);
}
