#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "platform/core/Backend.h"
#include "platform/sound/SoundBank.h"
#include "platform/sound/WavFile.h"

namespace {

// Keeps where each clip came from and how long it is.
class ClipList final : public AudioPlayer {
 public:
  void RegisterClip(std::string_view name, std::span<const std::int16_t> samples,
                    int sampleRate) override {
    clips[std::string(name)] = {
        "synthesised", static_cast<float>(samples.size()) / static_cast<float>(sampleRate)};
  }
  bool LoadClipFile(std::string_view name, const std::string& path) override {
    const auto clip = WavFile::Read(path);
    if (!clip) return false;
    clips[std::string(name)] = {"file", clip->Seconds()};
    return true;
  }
  bool HasClip(std::string_view name) const override { return clips.contains(std::string(name)); }
  void PlayOnce(std::string_view) override {}
  void PlayLoop(std::string_view) override {}
  void Stop() override {}
  float ClipLength(std::string_view name) const override {
    auto it = clips.find(std::string(name));
    return it == clips.end() ? 0.0f : it->second.second;
  }
  std::map<std::string, std::pair<std::string, float>> clips;
};

// A readable WAV of a clip's name replaces the synthesised clip; a damaged one does not.
TEST(SoundBankInstall, AWavFileOfTheSameNameReplacesASynthesisedClip) {
  const auto folder = std::filesystem::temp_directory_path() / "bc_sound_install_test";
  std::filesystem::create_directories(folder);
  PcmClip pay;
  pay.sampleRate = 8000;
  pay.samples.assign(4000, 0);
  ASSERT_TRUE(WavFile::Write((folder / "sndPay.wav").string(), pay));
  std::FILE* damaged = std::fopen((folder / "sndBall.wav").string().c_str(), "wb");
  std::fputs("not a wav", damaged);
  std::fclose(damaged);

  ClipList audio;
  EXPECT_EQ(SoundBank::Install(audio, folder.string()), 1);
  std::filesystem::remove_all(folder);
  EXPECT_EQ(audio.clips.size(), SoundBank::Names().size());
  EXPECT_EQ(audio.clips["sndPay"], (std::pair<std::string, float>{"file", 0.5f}));
  EXPECT_EQ(audio.clips["sndBall"].first, "synthesised");
  EXPECT_GT(audio.ClipLength("sndPrizeMask0"), 1.0f);
}

}  // namespace
