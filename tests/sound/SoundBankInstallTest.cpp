#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/headless/HeadlessAudio.h"
#include "platform/services/CapturedLog.h"
#include "platform/sound/WavFile.h"
#include "sound/SoundBank.h"

namespace {

// A fresh folder of the test's own, removed with everything in it.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bc-sounds-XXXXXX").string();
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~TempFolder() {
    std::error_code error;
    if (!path.empty()) std::filesystem::remove_all(path, error);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  std::string path;
};

// A readable WAV named after a clip replaces the synthesised clip, at its own length; a damaged
// one is logged and the synthesised clip kept; a file named after no clip is not taken.
TEST(SoundBankInstall, AWavFileOfTheSameNameReplacesTheSynthesisedClip) {
  TempFolder folder;
  ASSERT_FALSE(folder.path.empty());
  PcmClip pay;
  pay.sampleRate = 8000;
  pay.samples.assign(4000, 0);
  ASSERT_TRUE(WavFile::Write(folder.path + "/sndPay.wav", pay));
  ASSERT_TRUE(WavFile::Write(folder.path + "/sndNotAClip.wav", pay));
  std::FILE* damaged = std::fopen((folder.path + "/sndBall.wav").c_str(), "wb");
  ASSERT_NE(damaged, nullptr);
  std::fputs("not a wav", damaged);
  std::fclose(damaged);

  CapturedLog log;
  HeadlessAudio audio(log);
  EXPECT_EQ(SoundBank::Install(audio, folder.path), 1);
  EXPECT_FLOAT_EQ(audio.ClipLength("sndPay"), 0.5f);
  EXPECT_FLOAT_EQ(audio.ClipLength("sndBall"), SoundBank::Synthesise("sndBall").Seconds());
  EXPECT_NEAR(audio.ClipLength("sndPrizeMask0"), 2.22f, 0.005f);
  EXPECT_FALSE(audio.HasClip("sndNotAClip"));
  for (std::string_view name : SoundBank::Names()) EXPECT_TRUE(audio.HasClip(name)) << name;
  EXPECT_EQ(log.lines,
            (std::vector<std::string>{"audio: cannot read " + folder.path + "/sndBall.wav"}));
}

}  // namespace
