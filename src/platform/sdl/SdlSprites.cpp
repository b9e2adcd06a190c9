#include "platform/sdl/SdlSprites.h"

#include <SDL.h>
#include <SDL_image.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <utility>

#include "platform/sdl/QuietStderr.h"

namespace {

std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return {};
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The surface as ARGB8888, which every blit and stretch below works in.
SurfacePtr ToArgb(SurfacePtr surface) {
  if (!surface || surface->format->format == SDL_PIXELFORMAT_ARGB8888) return surface;
  return SurfacePtr(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

// A copy stretched to exactly width x height, bilinear.
SurfacePtr Stretch(SurfacePtr surface, int width, int height) {
  if (!surface || (surface->w == width && surface->h == height)) return surface;
  SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (out && SDL_SoftStretchLinear(surface.get(), nullptr, out.get(), nullptr) != 0) {
    // Linear stretching refuses some shapes; the plain one never does.
    SDL_SoftStretch(surface.get(), nullptr, out.get(), nullptr);
  }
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

// The root element of an SVG and the values of its size attributes, views into the file's text;
// tag is empty when the file has none.
struct Root {
  std::string_view tag, width, height, viewBox, aspect;
};

Root RootOf(const std::vector<std::uint8_t>& svg) {
  const std::string_view text(reinterpret_cast<const char*>(svg.data()), svg.size());
  std::size_t open = text.find("<svg");
  while (open != std::string_view::npos && open + 4 < text.size() && text[open + 4] != ' ' &&
         text[open + 4] != '\n' && text[open + 4] != '\t' && text[open + 4] != '\r') {
    open = text.find("<svg", open + 1);
  }
  if (open == std::string_view::npos) return {};
  const std::size_t close = text.find('>', open);
  if (close == std::string_view::npos) return {};
  Root root;
  root.tag = text.substr(open, close - open);
  root.width = AttributeOf(root.tag, "width");
  root.height = AttributeOf(root.tag, "height");
  root.viewBox = AttributeOf(root.tag, "viewBox");
  root.aspect = AttributeOf(root.tag, "preserveAspectRatio");
  return root;
}

// "min-x min-y width height", apart by spaces or commas; false unless four plain numbers.
bool ViewBoxOf(std::string_view box, double (&out)[4]) {
  for (double& v : out) {
    while (!box.empty() && (box.front() == ' ' || box.front() == ',')) box.remove_prefix(1);
    const auto [end, error] = std::from_chars(box.data(), box.data() + box.size(), v);
    if (error != std::errc()) return false;
    box.remove_prefix(static_cast<std::size_t>(end - box.data()));
  }
  return true;
}

// The size an SVG declares on its root element, width and height or else the viewBox's, when
// both are whole pixels; {0, 0} when the file does not say it so plainly.
std::pair<int, int> DeclaredSize(const std::vector<std::uint8_t>& svg) {
  const Root root = RootOf(svg);
  if (root.tag.empty()) return {0, 0};
  if (!root.width.empty() || !root.height.empty())
    return {WholePixels(root.width), WholePixels(root.height)};
  std::string_view box = root.viewBox;
  std::string_view parts[4];
  for (std::string_view& part : parts) {
    while (!box.empty() && (box.front() == ' ' || box.front() == ',')) box.remove_prefix(1);
    const std::size_t end = std::min(box.find_first_of(" ,"), box.size());
    part = box.substr(0, end);
    box.remove_prefix(end);
  }
  return {WholePixels(parts[2]), WholePixels(parts[3])};
}

SurfacePtr RasteriseWhole(const std::vector<std::uint8_t>& svg, int width, int height) {
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SurfacePtr surface(IMG_LoadSizedSVG_RW(rw, width, height));
  SDL_RWclose(rw);
  return surface;
}

// Pictures from this many pixels on are rasterised in bands of rows (up to mostBands, at least
// leastBandRows each) side by side, on as many processors as the program may use: the
// rasteriser goes over every row of the picture for each of its shapes, so that a band costs its
// share of the whole. The bands depend on the size alone, so that the pixels do not depend on
// the machine: each band's edges are a little truer than the whole picture's, whose rasteriser
// steps down a long slanted edge in fixed point and drifts off it by up to a tenth of a pixel.
constexpr int bandedArea = 300'000;
constexpr int mostBands = 8;
constexpr int leastBandRows = 64;

int Processors() {
#ifdef __linux__
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
#endif
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

std::string Number(double v) {
  char buffer[32];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

// The SVG at width x height in bands of rows, each from the file with its root element's height
// and viewBox cut to the band's rows, so that the band is drawn where it stands in the whole;
// null when the file does not lend itself (a size not plainly given, a viewBox of another shape
// than the picture, a picture that would be stretched to the size), and it is rasterised whole.
SurfacePtr RasteriseBanded(const std::vector<std::uint8_t>& svg, int width, int height) {
  const int bands = std::min(mostBands, height / leastBandRows);
  if (bands < 2 || width * height < bandedArea) return nullptr;
  const Root root = RootOf(svg);
  const int naturalW = WholePixels(root.width), naturalH = WholePixels(root.height);
  double box[4];
  if (naturalW <= 0 || naturalH <= 0 || !root.aspect.empty() || !ViewBoxOf(root.viewBox, box) ||
      box[2] <= 0 || box[3] <= 0 ||
      std::fabs(box[2] * naturalH - box[3] * naturalW) > 1e-6 * box[2] * naturalH) {
    return nullptr;
  }
  // The rasteriser's own sizing: the largest scale that fits, the size rounded up.
  const float scale = std::min(static_cast<float>(width) / static_cast<float>(naturalW),
                               static_cast<float>(height) / static_cast<float>(naturalH));
  if (static_cast<int>(std::ceil(static_cast<float>(naturalW) * scale)) != width ||
      static_cast<int>(std::ceil(static_cast<float>(naturalH) * scale)) != height) {
    return nullptr;
  }
  const std::string_view text(reinterpret_cast<const char*>(svg.data()), svg.size());
  const bool heightFirst = root.height.data() < root.viewBox.data();
  const std::string_view first = heightFirst ? root.height : root.viewBox;
  const std::string_view second = heightFirst ? root.viewBox : root.height;
  const std::size_t firstAt = static_cast<std::size_t>(first.data() - text.data());
  const std::size_t secondAt = static_cast<std::size_t>(second.data() - text.data());

  std::vector<SurfacePtr> parts(static_cast<std::size_t>(bands));
  std::vector<int> tops(static_cast<std::size_t>(bands) + 1);
  for (int b = 0; b <= bands; ++b) tops[static_cast<std::size_t>(b)] = height * b / bands;
  auto rasterise = [&](int b) {
    const int top = tops[static_cast<std::size_t>(b)];
    const int rows = tops[static_cast<std::size_t>(b) + 1] - top;
    // A row of the picture is this much of the viewBox; the band keeps the picture's scale.
    const double rowBox = box[3] / (naturalH * static_cast<double>(scale));
    const std::string bandHeight = Number(rows / static_cast<double>(scale));
    const std::string bandBox = Number(box[0]) + " " + Number(box[1] + rowBox * top) + " " +
                                Number(box[2]) + " " + Number(rowBox * rows);
    const std::string& firstValue = heightFirst ? bandHeight : bandBox;
    const std::string& secondValue = heightFirst ? bandBox : bandHeight;
    std::string band;
    band.reserve(svg.size() + 64);
    band.append(text.substr(0, firstAt))
        .append(firstValue)
        .append(text.substr(firstAt + first.size(), secondAt - firstAt - first.size()))
        .append(secondValue)
        .append(text.substr(secondAt + second.size()));
    SDL_RWops* rw = SDL_RWFromConstMem(band.data(), static_cast<int>(band.size()));
    parts[static_cast<std::size_t>(b)].reset(IMG_LoadSizedSVG_RW(rw, width, rows));
    SDL_RWclose(rw);
  };
  // Each worker takes the next band not yet taken.
  std::atomic<int> next{0};
  auto work = [&] {
    for (int b = next++; b < bands; b = next++) rasterise(b);
  };
  std::vector<std::thread> helpers;
  for (int w = 1; w < std::min(bands, Processors()); ++w) helpers.emplace_back(work);
  work();
  for (std::thread& t : helpers) t.join();

  SurfacePtr whole(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  bool ok = whole != nullptr;
  for (int b = 0; b < bands; ++b) {
    const SDL_Surface* part = parts[static_cast<std::size_t>(b)].get();
    const int top = tops[static_cast<std::size_t>(b)];
    const int rows = tops[static_cast<std::size_t>(b) + 1] - top;
    // A band may come out a row taller through rounding; the rows past its own are dropped.
    ok = ok && part && part->w == width && part->h >= rows &&
         SDL_ConvertPixels(
             width, rows, part->format->format, part->pixels, part->pitch, SDL_PIXELFORMAT_ARGB8888,
             static_cast<std::uint8_t*>(whole->pixels) + top * whole->pitch, whole->pitch) == 0;
  }
  if (ok) return whole;
  return nullptr;
}

}  // namespace

SdlSprites::SdlSprites(std::string folderPath, LogSink& logSink)
    : folder(std::move(folderPath)), log(logSink) {}

SdlSprites::~SdlSprites() = default;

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
    if (const SurfacePtr probe{IMG_LoadSVG_RW(rw)}) {
      source.width = probe->w;
      source.height = probe->h;
    } else {
      source.svg.clear();
    }
    SDL_RWclose(rw);
  }
  if (source.svg.empty()) {
    // libpng tells its complaints about a damaged file on standard error; the one line below
    // says it all.
    const QuietStderr quiet;
    source.pixels = ToArgb(SurfacePtr(IMG_Load((base + ".png").c_str())));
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

SurfacePtr SdlSprites::Rasterise(std::int32_t id, int width, int height) {
  if (id < 0 || static_cast<std::size_t>(id) >= sources.size() || width <= 0 || height <= 0) {
    return nullptr;
  }
  const Source& s = sources[static_cast<std::size_t>(id)];
  ++rasterCount;
  if (!s.svg.empty()) {
    if (SurfacePtr banded = RasteriseBanded(s.svg, width, height)) return banded;
    // The SVG is drawn at the requested size keeping its aspect; a differing aspect is then
    // stretched once here, so that drawing never scales.
    return Stretch(ToArgb(RasteriseWhole(s.svg, width, height)), width, height);
  }
  return Stretch(ToArgb(SurfacePtr(SDL_DuplicateSurface(s.pixels.get()))), width, height);
}
