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
};
