#pragma once

#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/LogSink.h"
#include "platform/core/Backend.h"

// The sound player on Web Audio. The clips' samples go to the page at once; the page makes its
// audio context at the player's first touch, click or key (browsers start sound only then),
// suspends it while the page is hidden and resumes it when the page shows again. Until the
// first touch it plays nothing, but the clips and their lengths are known, so that what waits on
// a clip's length keeps its timing. An unknown clip plays nothing and is logged once.
class WebAudio final : public AudioPlayer {
 public:
  explicit WebAudio(LogSink& log) : log(log) {}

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
  bool Playable(std::string_view name);  // logs an unknown name once

  LogSink& log;
  std::unordered_map<std::string, float> seconds;  // the clips the page holds, by name
  std::set<std::string, std::less<>> reportedMissing;
};
