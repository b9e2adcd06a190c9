#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sound/PcmClip.h"

class AudioPlayer;

// The game's sound effects, synthesised so that the game has sound with no files. Each clip is
// named after the sound-player field that holds it ("sndPay"); the five pattern fanfares are
// "sndPrizeMask0" (full card) to "sndPrizeMask4", each with its own tune and length, the bigger
// the pattern the longer.
class SoundBank {
 public:
  static constexpr int sampleRate = 44100;

  // Every clip name, in a fixed order.
  static std::span<const std::string_view> Names();
  // One clip, mono at sampleRate; an empty clip for an unknown name.
  static PcmClip Synthesise(std::string_view name);
  // All clips of Names(), in that order; synthesised at the first call (a fraction of a second)
  // and kept for the rest of the run.
  static const std::vector<PcmClip>& SynthesiseAll();
  // Gives the player every clip: soundsFolder/NAME.wav where that file exists and reads, the
  // synthesised clip otherwise. Returns how many files were used.
  static int Install(AudioPlayer& audio, const std::string& soundsFolder);
};
