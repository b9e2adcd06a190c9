#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/Backend.h"

// The game's sound player seen through a mute switch (the M key): while muted, nothing reaches
// the player but clip registrations, and a one-shot that is not heard is told to onSilenced, so
// that an answer the player would have heard can be shown instead. The looping clip comes back
// when the sound does.
class MuteSwitch final : public AudioPlayer {
 public:
  explicit MuteSwitch(AudioPlayer& player) : player(player) {}

  // No sound device at all (--nosound): nothing is heard, muted or not.
  bool deviceSilent = false;
  std::function<void(std::string_view clip)> onSilenced;

  bool Muted() const { return muted; }
  void SetMuted(bool on);
  void Toggle() { SetMuted(!muted); }
  bool Heard() const { return !muted && !deviceSilent; }

  void RegisterClip(std::string_view name, std::span<const std::int16_t> samples,
                    int sampleRate) override {
    player.RegisterClip(name, samples, sampleRate);
  }
  bool LoadClipFile(std::string_view name, const std::string& path) override {
    return player.LoadClipFile(name, path);
  }
  bool HasClip(std::string_view name) const override { return player.HasClip(name); }
  void PlayOnce(std::string_view name) override;
  void PlayLoop(std::string_view name) override;
  void Stop() override;
  void StopClip(std::string_view name) override { player.StopClip(name); }
  float ClipLength(std::string_view name) const override { return player.ClipLength(name); }

 private:
  AudioPlayer& player;
  bool muted = false;
  std::string loop;  // the looping clip asked for last, "" when none
};
