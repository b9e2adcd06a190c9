#pragma once

#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/LogSink.h"
#include "platform/core/Backend.h"

struct Mix_Chunk;

// The sound player on SDL2_mixer: one-shots on free channels (they overlap), the looping clip on
// a channel of its own. Without a playback device it stays silent but still knows its clips and
// their lengths, so that what waits on a clip's length keeps its timing. An unknown clip plays
// nothing and is logged once ("audio: no clip NAME").
class SdlAudio final : public AudioPlayer {
 public:
  // Opens the playback device; on failure logs "audio: no playback device, sound is off".
  // Without openDevice none is sought and nothing is logged (sound turned off on purpose).
  explicit SdlAudio(LogSink& log, bool openDevice = true);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool HasDevice() const { return device; }

  void RegisterClip(std::string_view name, std::span<const std::int16_t> samples,
                    int sampleRate) override;
  bool LoadClipFile(std::string_view name, const std::string& path) override;
  bool HasClip(std::string_view name) const override;
  void PlayOnce(std::string_view name) override;
  void PlayLoop(std::string_view name) override;
  void Stop() override;
  void StopClip(std::string_view name) override;
  float ClipLength(std::string_view name) const override;

 private:
  struct Clip {
    Mix_Chunk* chunk = nullptr;  // none without a device
    float seconds = 0;
  };
  const Clip* Find(std::string_view name) const;
  const Clip* Playable(std::string_view name);  // logs an unknown name once
  void Put(std::string_view name, Clip clip);

  LogSink& log;
  bool device = false;
  std::unordered_map<std::string, Clip> clips;
  std::set<std::string, std::less<>> reportedMissing;
};
