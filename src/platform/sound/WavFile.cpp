/*
 * Converts clips to and from WAV bytes, with file access wrapped around the two conversions.
 * Encode writes a fixed 44-byte header and 16-bit samples. Decode walks the chunks of a RIFF file,
 * remembers the format, and returns at the first data chunk with samples brought to 16 bits. Read
 * and LoadClip build on Decode, LoadClip adding a size limit and a message for the user.
 */
#include "platform/sound/WavFile.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

namespace {

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  // WAV numbers are little-endian whatever the host: 44100 is written as 44 ac 00 00.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// Reads four bytes without a check of its own; Decode makes sure they exist.
std::uint32_t GetU32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t GetU16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

}  // namespace

std::vector<std::uint8_t> WavFile::Encode(const PcmClip& clip) {
  const auto channels = static_cast<std::uint16_t>(clip.channels);
  const auto rate = static_cast<std::uint32_t>(clip.sampleRate);
  const auto dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // The size counts what follows this field: 4 bytes for WAVE, 24 for the format chunk, 8 for the
  // data header, then the samples. Two samples give 40 in a 48-byte file.
  PutU32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutU32(out, 16);
  PutU16(out, 1);  // integer PCM
  PutU16(out, channels);
  PutU32(out, rate);
  // Bytes per second, then bytes per frame: 176400 and 4 for stereo at 44100 Hz.
  PutU32(out, rate * channels * 2u);
  PutU16(out, static_cast<std::uint16_t>(channels * 2u));
  PutU16(out, 16);
  PutTag(out, "data");
  PutU32(out, dataBytes);
  for (std::int16_t s : clip.samples) PutU16(out, static_cast<std::uint16_t>(s));
  return out;
}

std::optional<PcmClip> WavFile::Decode(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    return std::nullopt;
  }
  std::uint16_t format = 0, channels = 0, bits = 0;
  std::uint32_t rate = 0;
  bool haveFormat = false;
  std::size_t pos = 12;
  while (pos + 8 <= bytes.size()) {
    const std::uint8_t* chunk = bytes.data() + pos;
    const std::uint32_t size = GetU32(chunk + 4);
    const std::size_t body = pos + 8;
    // Compared by subtraction, which cannot wrap since body is at most the file size. After this
    // the whole chunk body may be read.
    if (size > bytes.size() - body) return std::nullopt;
    // Sixteen bytes cover the fields up to bits, which ends 24 bytes from the chunk's start. A
    // shorter format chunk is skipped like an unknown one.
    if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
      format = GetU16(chunk + 8);
      channels = GetU16(chunk + 10);
      rate = GetU32(chunk + 12);
      bits = GetU16(chunk + 22);
      if (format == 0xFFFE && size >= 40) format = GetU16(chunk + 32);  // extensible: sub-format
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // The format chunk must come before the data, since the samples cannot be interpreted
      // without it.
      if (!haveFormat || format != 1 || channels == 0 || rate == 0) return std::nullopt;
      if (bits != 8 && bits != 16 && bits != 24 && bits != 32) return std::nullopt;
      const std::size_t width = bits / 8u;
      PcmClip clip;
      clip.sampleRate = static_cast<int>(rate);
      clip.channels = channels;
      // Rounds down to whole frames: 10 bytes of 16-bit stereo hold 5 values, of which 4 are kept.
      const std::size_t count = size / width / channels * channels;
      clip.samples.resize(count);
      const std::uint8_t* p = chunk + 8;
      for (std::size_t i = 0; i < count; ++i, p += width) {
        // Keep the top 16 bits; 8-bit WAV is unsigned.
        std::int32_t v = 0;
        switch (width) {
          case 1:
            // Moves the midpoint 128 to 0 and widens: 0 becomes -32768 and 255 becomes 32512.
            v = (static_cast<std::int32_t>(p[0]) - 128) * 256;
            break;
          case 2:
            v = static_cast<std::int16_t>(GetU16(p));
            break;
          case 3:
            // The low byte comes first, so skipping it leaves the top 16 bits; the rest is
            // dropped, not rounded.
            v = static_cast<std::int16_t>(GetU16(p + 1));
            break;
          case 4:
            v = static_cast<std::int16_t>(GetU16(p + 2));
            break;
        }
        clip.samples[i] = static_cast<std::int16_t>(v);
      }
      return clip;
    }
    // A chunk of 5 bytes is followed by one padding byte that its size does not count.
    pos = body + size + (size & 1u);  // chunks are padded to an even size
  }
  return std::nullopt;
}

bool WavFile::Write(const std::string& path, const PcmClip& clip) {
  std::ofstream file(path, std::ios::binary);
  if (!file) return false;
  const auto bytes = Encode(clip);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

// An unopenable file and one that Decode rejects give the same empty result.
std::optional<PcmClip> WavFile::Read(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                  std::istreambuf_iterator<char>());
  return Decode(bytes);
}

WavFile::Loaded WavFile::LoadClip(const std::string& path) {
  std::error_code error;
  const std::uintmax_t bytes = std::filesystem::file_size(path, error);
  // Tested before reading, so an oversized file is not loaded into memory. If the size cannot be
  // found, Read below decides.
  if (!error && bytes > maxClipFileBytes) {
    return {std::nullopt, "cannot read " + path + " (" + std::to_string(bytes >> 20) +
                              " MB, more than the " + std::to_string(maxClipFileBytes >> 20) +
                              " MB a clip may take)"};
  }
  auto clip = Read(path);
  if (!clip) return {std::nullopt, "cannot read " + path};
  // A loaded clip comes with an empty message; the failures above carry a message and no clip.
  return {std::move(clip), {}};
}
