/*
 * Synthesises sound by adding voices into one float buffer, so overlapping notes mix, and what
 * runs past the end is cut off. Bell, Thump and Melody are built from Tone and Noise. Sums may
 * exceed 1 because Finish scales the whole track at the end. Order matters: Echo repeats only what
 * is already on the track, so it belongs after the voices and before Finish, which trims the
 * buffer and makes the clip.
 */
#include "platform/sound/PcmTrack.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float rate = static_cast<float>(PcmTrack::sampleRate);
constexpr float twoPi = 6.28318530718f;
constexpr float pi = 3.14159265f;

}  // namespace

// The clamp holds the decay factor at 1 during the attack, so the decay starts from full level.
float PcmTrack::Envelope::At(float t, float dur) const {
  return Shape(t, dur, std::exp(-std::max(0.0f, t - attack) / decay));
}

float PcmTrack::Envelope::Shape(float t, float dur, float fall) const {
  float a = 1.0f;
  // Half a cosine wave: 0 at the start, 0.5 at half the attack, 1 at its end.
  if (t < attack) a = 0.5f - 0.5f * std::cos(pi * t / attack);
  a *= sustain + (1.0f - sustain) * fall;
  const float left = dur - t;
  // Multiplies rather than replaces, so attack and release can overlap in a very short note. Past
  // the end, left clamps to 0 and so does the amplitude.
  if (left < release) a *= 0.5f - 0.5f * std::cos(pi * std::max(0.0f, left) / release);
  return a;
}

float PcmTrack::Midi(int note) {
  // Twelve semitones double the frequency: note 81 gives 880 Hz and 57 gives 220 Hz.
  return 440.0f * std::exp2(static_cast<float>(note - 69) / 12.0f);
}

// The extra sample keeps the buffer from being empty even for zero seconds.
PcmTrack::PcmTrack(float seconds) : buf(static_cast<std::size_t>(seconds * rate) + 1, 0.0f) {}

void PcmTrack::Tone(float at, float dur, float f0, float f1, const Voice& v, float gain) {
  const std::size_t start = Index(at);
  const std::size_t n = static_cast<std::size_t>(dur * rate);
  float phase = 0.0f;
  const Partials levels = Levels(v);
  // The n-th root of the ratio, applied once a sample, makes equal times cover equal intervals:
  // 100 to 400 Hz passes 200 Hz halfway. Doubles keep the error of so many multiplications small.
  // f0 must not be zero.
  const double glide =
      std::pow(static_cast<double>(f1 / f0), 1.0 / std::max<double>(1.0, static_cast<double>(n)));
  double base = f0;
  // Carries the decay from sample to sample, which saves an exp for each; it stays at 1 until the
  // attack is over.
  const float fallStep = std::exp(-1.0f / (v.env.decay * rate));
  float fall = 1.0f;
  for (std::size_t i = 0; i < n && start + i < buf.size(); ++i, base *= glide) {
    const float t = static_cast<float>(i) / rate;
    if (t > v.env.attack) fall *= fallStep;
    float f = static_cast<float>(base);
    if (v.vibrato > 0.0f) {
      // The vibrato is 5.5 Hz and reaches full depth at 0.27 s. A depth of 0.01 moves 440 Hz by up
      // to 4.4 Hz either way.
      const float depth = v.vibrato * std::min(1.0f, std::max(0.0f, (t - 0.12f) / 0.15f));
      f *= 1.0f + depth * std::sin(twoPi * 5.5f * t);
    }
    // The phase is accumulated, so a changing frequency bends the wave without a jump. Wrapping it
    // keeps the float precise in long tones.
    phase += twoPi * f / rate;
    if (phase > twoPi) phase -= twoPi;
    buf[start + i] += gain * v.env.Shape(t, dur, fall) * Harmonics(levels, phase, f);
  }
}

void PcmTrack::Bell(float at, float dur, float f, float gain, float ring) {
  static constexpr std::array<std::array<float, 3>, 4> partials{{
      // ratio, level, decay share
      {1.0f, 1.0f, 1.0f},
      {2.0f, 0.45f, 0.6f},
      {3.01f, 0.22f, 0.35f},
      {4.2f, 0.12f, 0.2f},
  }};
  for (const auto& p : partials) {
    // Partials above 19845 Hz, close to the Nyquist limit, would alias or be inaudible. For f =
    // 5000 the 4.2 partial (21000 Hz) is skipped and the 3.01 one (15050 Hz) stays.
    if (f * p[0] > 0.45f * rate) continue;
    const Voice v{.wave = Wave::Sine,
                  .env = {.attack = 0.002f, .decay = ring * p[2], .release = 0.03f}};
    Tone(at, dur, f * p[0], v, gain * p[1]);
  }
}

void PcmTrack::Noise(float at, float dur, float lp0, float lp1, float hp, const Envelope& env,
                     float gain) {
  const std::size_t start = Index(at);
  const std::size_t n = static_cast<std::size_t>(dur * rate);
  float low = 0.0f, lower = 0.0f;
  const double glide =
      std::pow(static_cast<double>(lp1 / lp0), 1.0 / std::max<double>(1.0, static_cast<double>(n)));
  const float b = 1.0f - std::exp(-twoPi * hp / rate);
  double cut = lp0;
  for (std::size_t i = 0; i < n && start + i < buf.size(); ++i, cut *= glide) {
    const float t = static_cast<float>(i) / rate;
    // One-pole filter coefficient, recomputed for each sample because the cut-off glides; b stays
    // fixed.
    const float a = 1.0f - std::exp(-twoPi * static_cast<float>(cut) / rate);
    low += a * (White() - low);
    // A second low-pass at hp follows the first, and subtracting it leaves the band between the
    // two.
    lower += b * (low - lower);
    buf[start + i] += gain * env.At(t, dur) * (low - lower) * 2.0f;
  }
}

void PcmTrack::Thump(float at, float f0, float f1, float gain, float decay) {
  const Voice body{.wave = Wave::Sine,
                   .env = {.attack = 0.0015f, .decay = decay, .release = 0.03f}};
  // Four time constants let the decay fall to about 2 percent before the tone ends.
  Tone(at, decay * 4.0f, f0, f1, body, gain);
  const Voice over{.wave = Wave::Sine,
                   .env = {.attack = 0.0015f, .decay = decay * 0.6f, .release = 0.02f}};
  Tone(at, decay * 3.0f, f0 * 2.0f, f1 * 2.0f, over, gain * 0.35f);
  Noise(at, 0.015f, 4000.0f, 1500.0f, 200.0f,
        {.attack = 0.0005f, .decay = 0.004f, .release = 0.004f}, gain * 0.25f);
}

void PcmTrack::Melody(float at, float beat, std::initializer_list<Note> notes, const Voice& v,
                      float gain, float transpose) {
  for (const Note& note : notes) {
    const float f = Midi(note.midi) * std::exp2(transpose / 12.0f);
    // With a beat of 0.5 s, a note at beat 2 lasting 1 beat starts 1 s after at and sounds for 0.5
    // s.
    Tone(at + note.beat * beat, note.beats * beat, f, v, gain);
  }
}

void PcmTrack::Echo(float delay, float feedback, float tail) {
  buf.resize(buf.size() + static_cast<std::size_t>(tail * rate), 0.0f);
  const std::size_t d = Index(delay);
  float damp = 0.0f;
  for (std::size_t i = d; i < buf.size(); ++i) {
    // The delayed sample already contains earlier echoes, so each repeat feeds the next and is
    // filtered again. Starting at d keeps i - d in range.
    damp += 0.35f * (buf[i - d] - damp);  // duller repeats
    buf[i] += feedback * damp;
  }
}

PcmClip PcmTrack::Finish(std::string_view name, float peak) {
  // Trim trailing silence left by echoes, keeping 10 ms.
  std::size_t end = buf.size();
  while (end > 0 && std::fabs(buf[end - 1]) < 1e-4f) --end;
  buf.resize(std::min(buf.size(), end + Index(0.01f)));
  float top = 0.0f;
  for (float s : buf) top = std::max(top, std::fabs(s));
  // A silent track has no peak to divide by, so its scale is 0 and the clip stays silent.
  const float scale = top > 0.0f ? peak / top : 0.0f;
  const std::size_t fadeIn = std::min(buf.size(), Index(0.002f));
  const std::size_t fadeOut = std::min(buf.size(), Index(0.006f));
  PcmClip clip;
  clip.name = std::string(name);
  clip.sampleRate = sampleRate;
  clip.channels = 1;
  clip.samples.resize(buf.size());
  for (std::size_t i = 0; i < buf.size(); ++i) {
    float g = scale;
    if (i < fadeIn) g *= static_cast<float>(i) / static_cast<float>(fadeIn);
    // Counts down to 0 at the last sample, which therefore ends at exactly zero.
    const std::size_t left = buf.size() - 1 - i;
    if (left < fadeOut) g *= static_cast<float>(left) / static_cast<float>(fadeOut);
    const float v = std::clamp(buf[i] * g, -1.0f, 1.0f) * 32767.0f;
    clip.samples[i] = static_cast<std::int16_t>(std::lround(v));
  }
  return clip;
}

std::size_t PcmTrack::Index(float seconds) {
  return static_cast<std::size_t>(std::max(0.0f, seconds) * rate);
}

PcmTrack::Partials PcmTrack::Levels(const Voice& v) {
  Partials a{};
  float level = 1.0f;
  for (int k = 1; k <= static_cast<int>(a.size()); ++k, level *= v.rolloff) {
    const auto kf = static_cast<float>(k);
    float x = 0.0f;
    switch (v.wave) {
      case Wave::Sine:
        x = k == 1 ? 1.0f : 0.0f;
        break;
      case Wave::Triangle:
        // Odd harmonics with alternating signs: 1, 0, -1/9, 0, 1/25.
        x = k % 2 == 1 ? ((k / 2) % 2 == 0 ? 1.0f : -1.0f) / (kf * kf) : 0.0f;
        break;
      case Wave::Square:
        x = k % 2 == 1 ? 1.0f / kf : 0.0f;
        break;
      case Wave::Saw:
        x = 1.0f / kf;
        break;
      case Wave::Organ:
        x = k <= 4 ? std::array{1.0f, 0.5f, 0.3f, 0.15f}[static_cast<std::size_t>(k - 1)] : 0.0f;
        break;
    }
    a[static_cast<std::size_t>(k - 1)] = x * level;
  }
  return a;
}

// The harmonics below the Nyquist limit, sin(k·x) by the Chebyshev recurrence: one sin and one
// cos a sample for any number of harmonics.
float PcmTrack::Harmonics(const Partials& a, float phase, float f) {
  const float s1 = std::sin(phase);
  // A pure sine needs no recurrence and skips the cosine.
  if (a[1] == 0.0f && a[2] == 0.0f) return a[0] * s1;
  const float c1 = std::cos(phase);
  float prev = 0.0f, cur = s1, sum = 0.0f;
  // At 5000 Hz three harmonics fit below 19845 Hz; at 1000 Hz all sixteen do.
  const std::size_t top = std::min(a.size(), static_cast<std::size_t>(0.45f * rate / f));
  for (std::size_t k = 0; k < top; ++k) {
    sum += a[k] * cur;
    // sin((k+1)x) = 2 cos(x) sin(kx) - sin((k-1)x), started from sin(0) = 0 and sin(x).
    const float next = 2.0f * c1 * cur - prev;
    prev = cur;
    cur = next;
  }
  return sum;
}

float PcmTrack::White() {
  // A xorshift step never turns a nonzero seed into zero. The low 24 bits are then mapped to -1 up
  // to just below 1.
  seed ^= seed << 13;
  seed ^= seed >> 17;
  seed ^= seed << 5;
  return static_cast<float>(seed & 0xFFFFFFu) / 8388608.0f - 1.0f;
}
