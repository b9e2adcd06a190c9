#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/sound/PcmClip.h"

// A mono float track on which a clip is synthesised from a handful of voices (additive tones
// with a soft envelope, filtered noise, bells, drums), given a short echo where it should ring,
// then normalised to a level and cut to 16 bits. Every envelope starts and ends at zero, and
// Finish fades both ends over a few milliseconds, so no clip clicks.
class PcmTrack {
 public:
  static constexpr int sampleRate = 44100;

  enum class Wave { Sine, Triangle, Square, Saw, Organ };

  // Amplitude over a note of length dur: raised-cosine attack, exponential decay towards sustain,
  // raised-cosine release over the last `release` seconds.
  struct Envelope {
    float attack = 0.004f;  // s
    float decay = 0.15f;    // s, time constant
    float sustain = 0.0f;   // 0..1
    float release = 0.02f;  // s

    float At(float t, float dur) const;
    // The same with the decay term exp(-(t - attack) / decay) given, so that a sample loop can
    // carry it along by one multiplication.
    float Shape(float t, float dur, float fall) const;
  };

  struct Voice {
    Wave wave = Wave::Sine;
    Envelope env;
    float rolloff = 1.0f;  // extra factor per harmonic above the first: lower is mellower
    float vibrato = 0.0f;  // depth as a fraction of the frequency, fades in after 0.12 s
  };

  // One note of a melody: start and length in beats, pitch as a MIDI note number.
  struct Note {
    float beat;
    float beats;
    int midi;
  };

  // The frequency of a MIDI note (69 is A at 440 Hz).
  static float Midi(int note);

  explicit PcmTrack(float seconds);

  // A tone gliding exponentially from f0 to f1 (Hz), built from band-limited harmonics.
  void Tone(float at, float dur, float f0, float f1, const Voice& v, float gain);
  void Tone(float at, float dur, float f, const Voice& v, float gain) {
    Tone(at, dur, f, f, v, gain);
  }
  // A struck bell: a few partials, the higher ones dying sooner; ring is the fundamental's decay.
  void Bell(float at, float dur, float f, float gain, float ring = 0.35f);
  // White noise through a low-pass whose cut-off glides from lp0 to lp1, minus what lies under hp.
  void Noise(float at, float dur, float lp0, float lp1, float hp, const Envelope& env, float gain);
  // A low drum: a sine falling in pitch from f0 to f1, with a short click on top.
  void Thump(float at, float f0, float f1, float gain, float decay = 0.06f);
  // Notes on a beat of `beat` seconds, transposed by semitones.
  void Melody(float at, float beat, std::initializer_list<Note> notes, const Voice& v, float gain,
              float transpose = 0.0f);
  // A feedback echo with duller repeats, which makes a fanfare sound like a room, not a box;
  // the track grows by tail seconds to let it ring out.
  void Echo(float delay, float feedback, float tail);

  // The clip: trailing silence trimmed, the loudest sample at peak (0..1), ends faded.
  PcmClip Finish(std::string_view name, float peak);

 private:
  using Partials = std::array<float, 16>;

  static std::size_t Index(float seconds);
  static Partials Levels(const Voice& v);
  static float Harmonics(const Partials& a, float phase, float f);
  float White();

  std::vector<float> buf;
  std::uint32_t seed = 0x9E3779B9u;  // the noise is the same at every run
};
