#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/sound/PcmClip.h"

// RIFF/WAVE with integer PCM samples, the format of the sound overrides in assets/sounds/.
class WavFile {
 public:
  // The clip as a complete 16-bit PCM WAV file.
  static std::vector<std::uint8_t> Encode(const PcmClip& clip);
  // Reads 8-, 16-, 24- or 32-bit integer PCM; none for anything else or a damaged file.
  static std::optional<PcmClip> Decode(const std::vector<std::uint8_t>& bytes);
  // Whole-file helpers; false or none when the file cannot be written or read.
  static bool Write(const std::string& path, const PcmClip& clip);
  static std::optional<PcmClip> Read(const std::string& path);

  // A file larger than this is refused unread by every sound player: a sound effect is a few
  // seconds, and a huge file would stall the start and fill memory.
  static constexpr std::uintmax_t maxClipFileBytes = 32u << 20;
  // A sound override as the players take it: the clip, or none and the log line that says why
  // ("cannot read PATH", with the size when the file is over maxClipFileBytes).
  struct Loaded {
    std::optional<PcmClip> clip;
    std::string problem;
  };
  static Loaded LoadClip(const std::string& path);
};
