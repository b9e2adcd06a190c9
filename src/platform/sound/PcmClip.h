#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A sound clip as plain samples: signed 16-bit, interleaved when there is more than one channel.
struct PcmClip {
  std::string name;                   // the clip's name, e.g. "sndPay"
  int sampleRate = 44100;             // frames per second
  int channels = 1;                   // 1 mono, 2 stereo
  std::vector<std::int16_t> samples;  // frames × channels values

  // Length in seconds.
  float Seconds() const {
    if (sampleRate <= 0 || channels <= 0) return 0.0f;
    return static_cast<float>(samples.size() / static_cast<std::size_t>(channels)) /
           static_cast<float>(sampleRate);
  }
};
