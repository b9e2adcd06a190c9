// The sound player on SDL2_mixer where it differs from the headless one: with no device at all
// (none found, or none wanted), and the channels it keeps for the loop. What both players do
// alike is the audio contract in tests/platform/services.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <vector>

#include "ScopedEnv.h"
#include "TempFolder.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/services/CapturedLog.h"
#include "platform/sound/WavFile.h"

namespace {

class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override { SDL_Init(0); }
  void TearDown() override { SDL_Quit(); }

  ScopedEnv env;
  CapturedLog log;
};

// No device found says so in one line; none wanted says nothing. Either way the clips and their
// lengths are known, so that what waits on a clip keeps its timing, and playing is harmless.
TEST_F(SdlAudioTest, WithoutADeviceClipsAndLengthsAreStillKnown) {
  TempFolder folder;
  const std::string wav = (folder / "sndPay.wav").string();
  PcmClip clip;
  clip.sampleRate = 8000;
  clip.samples.assign(8000, 0);
  ASSERT_TRUE(WavFile::Write(wav, clip));
  env.Set("SDL_AUDIODRIVER", "no-such-driver");
  for (const bool wanted : {true, false}) {
    SCOPED_TRACE(wanted ? "none found" : "none wanted");
    log.lines.clear();
    SdlAudio audio(log, wanted);
    EXPECT_FALSE(audio.HasDevice());
    EXPECT_EQ(log.lines, wanted
                             ? std::vector<std::string>{"audio: no playback device, sound is off"}
                             : std::vector<std::string>{});
    audio.RegisterClip("sndBall", std::vector<std::int16_t>(22050, 100), 44100);
    EXPECT_FLOAT_EQ(audio.ClipLength("sndBall"), 0.5f);
    ASSERT_TRUE(audio.LoadClipFile("sndPay", wav));
    EXPECT_FLOAT_EQ(audio.ClipLength("sndPay"), 1.0f);
    audio.PlayOnce("sndBall");
    audio.PlayLoop("sndPay");
    audio.Stop();
  }
}

// One-shots never take the loop's own channel, and a new loop takes that channel over.
TEST_F(SdlAudioTest, TheLoopHasAChannelOfItsOwn) {
  env.Set("SDL_AUDIODRIVER", "dummy");
  SdlAudio audio(log);
  ASSERT_TRUE(audio.HasDevice());
  const std::vector<std::int16_t> clip(88200, 1000);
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
