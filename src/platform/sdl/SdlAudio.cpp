#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

#include "platform/sdl/QuietStderr.h"
#include "platform/sound/WavFile.h"

namespace {

constexpr int loopChannel = 0;  // reserved: one-shots never take it
constexpr int channels = 24;    // enough for a burst of count-up ticks over a fanfare

}  // namespace

SdlAudio::SdlAudio(LogSink& logSink, bool openDevice) : log(logSink) {
  if (!openDevice) return;
  {
    const QuietStderr quiet;
    device = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (device && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      device = false;
    }
  }
  if (!device) {
    log.Line("audio: no playback device, sound is off");
    return;
  }
  Mix_AllocateChannels(channels);
  Mix_ReserveChannels(1);
}

SdlAudio::~SdlAudio() {
  if (device) Mix_HaltChannel(-1);
  for (auto& [name, clip] : clips) Mix_FreeChunk(clip.chunk);
  if (device) {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void SdlAudio::Put(std::string_view name, Clip clip) {
  auto [it, added] = clips.try_emplace(std::string(name));
  if (!added && it->second.chunk) {
    Mix_HaltChannel(-1);  // a chunk may not be freed while a channel plays it
    Mix_FreeChunk(it->second.chunk);
  }
  it->second = clip;
}

void SdlAudio::RegisterClip(std::string_view name, std::span<const std::int16_t> samples,
                            int sampleRate) {
  if (name.empty() || sampleRate <= 0) return;
  Clip clip;
  clip.seconds = static_cast<float>(samples.size()) / static_cast<float>(sampleRate);
  if (device) {
    // As an in-memory WAV, so that the mixer converts it to the device's format and rate.
    PcmClip pcm;
    pcm.sampleRate = sampleRate;
    pcm.samples.assign(samples.begin(), samples.end());
    const auto wav = WavFile::Encode(pcm);
    clip.chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
  }
  Put(name, clip);
}

bool SdlAudio::LoadClipFile(std::string_view name, const std::string& path) {
  if (name.empty()) return false;
  // Read here first: the same files are taken with or without a device, and the length is the
  // file's own, not that of the device's converted copy.
  const auto loaded = WavFile::LoadClip(path);
  if (!loaded.clip) {
    log.Line("audio: " + loaded.problem);
    return false;
  }
  Clip clip;
  clip.seconds = loaded.clip->Seconds();
  if (device) {
    clip.chunk = Mix_LoadWAV(path.c_str());
    if (!clip.chunk) {
      log.Line("audio: cannot read " + path + ": " + Mix_GetError());
      return false;
    }
  }
  Put(name, clip);
  return true;
}

const SdlAudio::Clip* SdlAudio::Find(std::string_view name) const {
  if (name.empty()) return nullptr;
  auto it = clips.find(std::string(name));
  return it == clips.end() ? nullptr : &it->second;
}

const SdlAudio::Clip* SdlAudio::Playable(std::string_view name) {
  const Clip* clip = Find(name);
  if (!clip && !name.empty() && reportedMissing.emplace(name).second)
    log.Line("audio: no clip " + std::string(name));
  return clip && clip->chunk ? clip : nullptr;
}

bool SdlAudio::HasClip(std::string_view name) const {
  return Find(name) != nullptr;
}

void SdlAudio::PlayOnce(std::string_view name) {
  const Clip* clip = Playable(name);
  if (!clip) return;
  // With every channel busy the oldest one-shot gives way.
  if (Mix_PlayChannel(-1, clip->chunk, 0) < 0) {
    const int oldest = Mix_GroupOldest(-1);
    if (oldest > loopChannel) Mix_PlayChannel(oldest, clip->chunk, 0);
  }
}

void SdlAudio::PlayLoop(std::string_view name) {
  // The new loop replaces the old one, even when there is nothing to play in its place.
  if (device) Mix_HaltChannel(loopChannel);
  const Clip* clip = Playable(name);
  if (!clip) return;
  Mix_PlayChannel(loopChannel, clip->chunk, -1);
}

void SdlAudio::Stop() {
  if (device) Mix_HaltChannel(-1);
}

void SdlAudio::StopClip(std::string_view name) {
  const Clip* clip = Find(name);
  if (!device || !clip || !clip->chunk) return;
  for (int channel = loopChannel + 1; channel < channels; ++channel)
    if (Mix_Playing(channel) != 0 && Mix_GetChunk(channel) == clip->chunk) Mix_HaltChannel(channel);
}

float SdlAudio::ClipLength(std::string_view name) const {
  const Clip* clip = Find(name);
  return clip ? clip->seconds : 0.0f;
}
