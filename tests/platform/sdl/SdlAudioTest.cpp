// The sound player on SDL2_mixer, with the dummy driver (a device that plays into nothing) and
// with no device at all: clips and their lengths are known either way.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/sdl/SdlAudio.h"
#include "platform/services/CapturedLog.h"
#include "platform/sound/WavFile.h"

namespace {

class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override { SDL_Init(0); }
  void TearDown() override {
    std::filesystem::remove(wavPath);
    SDL_Quit();
  }

  // A one-second file at 8000 Hz.
  std::string WriteWav() {
    PcmClip clip;
    clip.sampleRate = 8000;
    clip.samples.assign(8000, 0);
    WavFile::Write(wavPath, clip);
    return wavPath;
  }

  std::string wavPath = (std::filesystem::temp_directory_path() / "bc_sdl_audio_test.wav").string();
  CapturedLog log;
};

TEST_F(SdlAudioTest, KnowsClipsAndLengthsWithOrWithoutADevice) {
  for (const char* driver : {"dummy", "no-such-driver"}) {
    SCOPED_TRACE(driver);
    setenv("SDL_AUDIODRIVER", driver, 1);
    log.lines.clear();
    {
      SdlAudio audio(log);
      const bool device = std::string(driver) == "dummy";
      EXPECT_EQ(audio.HasDevice(), device);
      EXPECT_EQ(log.lines,
                device ? std::vector<std::string>{}
                       : std::vector<std::string>{"audio: no playback device, sound is off"});
      const std::vector<std::int16_t> half(22050, 100);
      audio.RegisterClip("sndBall", half, 44100);
      EXPECT_TRUE(audio.HasClip("sndBall"));
      EXPECT_FLOAT_EQ(audio.ClipLength("sndBall"), 0.5f);
      ASSERT_TRUE(audio.LoadClipFile("sndPay", WriteWav()));
      EXPECT_NEAR(audio.ClipLength("sndPay"), 1.0f, 0.001f);
      EXPECT_FALSE(audio.LoadClipFile("sndPay", "/nonexistent/sndPay.wav"));
      EXPECT_NEAR(audio.ClipLength("sndPay"), 1.0f, 0.001f);  // the old clip stays
      EXPECT_FALSE(audio.HasClip("sndNothing"));
      EXPECT_EQ(audio.ClipLength("sndNothing"), 0.0f);
      // Playing is safe with no device, and with an unknown name.
      audio.PlayOnce("sndBall");
      audio.PlayOnce("sndNothing");
      audio.PlayLoop("sndPay");
      audio.Stop();
    }
  }
}

// Two one-shots sound together, the loop has its own channel and is replaced, Stop cuts all.
TEST_F(SdlAudioTest, OneShotsOverlapTheLoopIsReplacedAndStopCutsEverything) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlAudio audio(log);
  ASSERT_TRUE(audio.HasDevice());
  const std::vector<std::int16_t> clip(44100, 1000);
  audio.RegisterClip("a", clip, 44100);
  audio.RegisterClip("b", clip, 44100);
  audio.PlayOnce("a");
  audio.PlayOnce("a");
  audio.PlayOnce("b");
  EXPECT_EQ(Mix_Playing(-1), 3);
  EXPECT_EQ(Mix_Playing(0), 0);  // the loop's channel stays free for the loop
  audio.PlayLoop("a");
  audio.PlayLoop("b");
  EXPECT_EQ(Mix_Playing(-1), 4);
  EXPECT_EQ(Mix_GetChunk(0), Mix_GetChunk(3));  // "b" loops, started last on channel 3
  audio.Stop();
  EXPECT_EQ(Mix_Playing(-1), 0);
}

}  // namespace
