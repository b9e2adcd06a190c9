/*
 * Finds a picture's width and height from its bytes, choosing the parser by extension: exactly
 * ".png" goes through header and chunk checks, and any other file is searched for an svg tag. Both
 * paths start from Head, and a failed check ends in {0, 0}. Nothing is kept between calls except
 * the checksum table, built on first use.
 */
#include "platform/core/PictureSize.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace {

// Gives fewer bytes than asked for when the file is shorter, and none when it cannot be opened, so
// callers must check the size before indexing.
std::string Head(const std::filesystem::path& file, std::size_t bytes) {
  std::ifstream in(file, std::ios::binary);
  std::string text(bytes, '\0');
  in.read(text.data(), static_cast<std::streamsize>(bytes));
  text.resize(static_cast<std::size_t>(in.gcount()));
  return text;
}

// The number an attribute of the tag starts with ("128", "128px"); 0 when absent.
float Attribute(std::string_view tag, std::string_view name, int index = 0) {
  // A match counts only with white space before it and '=' after it, so "width" skips over
  // stroke-width="2" and the search goes on.
  for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    const bool starts = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' ||
                                   tag[at - 1] == '\t' || tag[at - 1] == '\r');
    std::size_t p = at + name.size();
    while (p < tag.size() && tag[p] == ' ') ++p;
    if (!starts || p >= tag.size() || tag[p] != '=') continue;
    ++p;
    while (p < tag.size() && tag[p] == ' ') ++p;
    if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) continue;
    // Copied because strtof needs a terminated string. With no closing quote the count is huge and
    // substr stops at the end of the tag.
    const std::string value(tag.substr(p + 1, tag.find(tag[p], p + 1) - p - 1));
    const char* cursor = value.c_str();
    float number = 0;
    // Each pass reads one number and steps over spaces and commas: in "0 0 64 32", index 2 gives
    // 64 and index 3 gives 32. Too few numbers give 0.
    for (int i = 0; i <= index; ++i) {
      char* end = nullptr;
      number = std::strtof(cursor, &end);
      if (end == cursor) return 0;
      cursor = end;
      while (*cursor == ' ' || *cursor == ',') ++cursor;
    }
    return number;
  }
  return 0;
}

// The CRC-32 that PNG chunks carry. The table holds the eight shift steps for each byte value,
// leaving one lookup per byte.
std::uint32_t Crc32(const unsigned char* bytes, std::size_t size) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) c = table[(c ^ bytes[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// A PNG the desktop's decoder would take: every chunk whole with its checksum, up to IEND. A
// file cut short or damaged on the way is refused here as it is there.
bool WholePng(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  auto word = [bytes](std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = v << 8 | bytes[at + i];
    return v;
  };
  // A chunk is length, type, data and checksum, 12 bytes besides the data: a 13-byte IHDR at 8
  // puts the next chunk at 33. The caller has already checked the signature.
  for (std::size_t at = 8; at + 12 <= text.size();) {
    const std::size_t length = word(at);
    // Compared by subtraction, which the loop condition keeps from going below zero; adding a huge
    // length could wrap.
    if (length > text.size() - at - 12) return false;
    // The checksum covers type and data but not the length field.
    if (Crc32(bytes + at + 4, length + 4) != word(at + 8 + length)) return false;
    if (text.compare(at + 4, 4, "IEND") == 0) return true;
    at += 12 + length;
  }
  return false;
}

}  // namespace

Vec2 DeclaredPictureSize(const std::filesystem::path& file) {
  if (file.extension() == ".png") {
    // The signature, then the IHDR chunk: width and height, four bytes each, big-endian.
    const std::string head = Head(file, 24);
    // The size test comes first because the later reads need all 24 bytes, and WholePng last
    // because it reads the entire file.
    if (head.size() < 24 || head.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
        head.compare(12, 4, "IHDR") != 0 || !WholePng(file)) {
      return {};
    }
    auto word = [&head](std::size_t at) {
      std::uint32_t v = 0;
      // Without the cast, a byte above 0x7F could sign-extend and overwrite the higher bytes.
      for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(head[at + i]);
      return static_cast<float>(v);
    };
    return {word(16), word(20)};
  }
  const std::string text = Head(file, 4096);
  const std::size_t open = text.find("<svg");
  if (open == std::string::npos) return {};
  const std::string_view tag = std::string_view(text).substr(open, text.find('>', open) - open);
  // Whole pixels, as the rasteriser makes them.
  float width = Attribute(tag, "width"), height = Attribute(tag, "height");
  // Both sides are replaced together, so the proportions come from a single source.
  if (width <= 0 || height <= 0) {
    width = Attribute(tag, "viewBox", 2);
    height = Attribute(tag, "viewBox", 3);
  }
  // Anything under 1 would be cut to 0 below; 24.7 becomes 24.
  if (width < 1 || height < 1) return {};
  return {static_cast<float>(static_cast<int>(width)),
          static_cast<float>(static_cast<int>(height))};
}
