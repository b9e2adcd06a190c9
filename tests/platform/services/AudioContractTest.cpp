// The sound player's contract, the same on every backend: clips by name with their lengths, what
// a WAV file may replace, one-shots that overlap, one loop replaced by the next, Stop, and the
// lines it writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ServiceRig.h"
#include "TempFolder.h"
#include "platform/sound/WavFile.h"

namespace {

using Lines = std::vector<std::string>;

TEST_P(ServiceContract, AudioPlaysClipsByName) {
  TempFolder assets;
  const std::string wav = (assets / "sndPay.wav").string();
  const std::string bad = (assets / "bad.wav").string();
  const std::string missing = (assets / "missing.wav").string();
  PcmClip clip;
  clip.sampleRate = 22050;
  clip.channels = 2;
  clip.samples.assign(22050 * 2 * 3, 0);  // 3 s of stereo
  ASSERT_TRUE(WavFile::Write(wav, clip));
  std::ofstream(bad) << "RIFF but not a sound";

  std::string why;
  auto rig = GetParam().make(assets.Path(), why);
  if (!rig) GTEST_SKIP() << why;
  AudioPlayer& audio = *rig->Services().audio;

  // Clips are long enough to be still sounding at every check below, however slow the machine.
  const std::vector<std::int16_t> twoSeconds(88200, 0);
  audio.RegisterClip("sndBall", twoSeconds, 44100);
  audio.RegisterClip("", twoSeconds, 44100);
  audio.RegisterClip("sndNoRate", twoSeconds, 0);
  EXPECT_TRUE(audio.HasClip("sndBall"));
  EXPECT_FALSE(audio.HasClip(""));
  EXPECT_FALSE(audio.HasClip("sndNoRate"));
  EXPECT_FLOAT_EQ(audio.ClipLength("sndBall"), 2.0f);

  EXPECT_TRUE(audio.LoadClipFile("sndPay", wav));
  EXPECT_FLOAT_EQ(audio.ClipLength("sndPay"), 3.0f) << "the file's own length";
  EXPECT_FALSE(audio.LoadClipFile("sndBall", bad));
  EXPECT_FALSE(audio.LoadClipFile("sndBall", missing));
  EXPECT_FALSE(audio.LoadClipFile("", wav));
  EXPECT_FLOAT_EQ(audio.ClipLength("sndBall"), 2.0f) << "an unreadable file keeps the old clip";
  EXPECT_FALSE(audio.HasClip("sndNone"));
  EXPECT_EQ(audio.ClipLength("sndNone"), 0.0f);

  audio.PlayOnce("sndBall");
  audio.PlayOnce("sndBall");  // the same clip twice at once: both sound
  audio.PlayOnce("sndPay");
  EXPECT_EQ(rig->Sounding(), 3);
  audio.PlayLoop("sndPay");
  EXPECT_EQ(rig->Sounding(), 4);
  audio.PlayLoop("sndBall");
  EXPECT_EQ(rig->Sounding(), 4) << "the loop is replaced, not layered";
  audio.PlayLoop("sndNone");
  EXPECT_EQ(rig->Sounding(), 3) << "replaced by silence";
  audio.PlayOnce("sndNone");
  audio.PlayOnce("");
  EXPECT_EQ(rig->Sounding(), 3);
  audio.Stop();
  EXPECT_EQ(rig->Sounding(), 0);

  EXPECT_EQ(rig->Lines(), (Lines{"audio: cannot read " + bad, "audio: cannot read " + missing,
                                 "audio: no clip sndNone"}));
}

// WAV overrides that cannot be used: not a WAV, empty, or far too large to be a sound effect
// (a sparse file, so the test writes nothing big). Each keeps the clip it was meant to replace.
TEST_P(ServiceContract, AudioRefusesUnusableWavFiles) {
  TempFolder assets;
  const std::filesystem::path text = assets / "text.wav", empty = assets / "empty.wav",
                              huge = assets / "huge.wav";
  std::ofstream(text) << "a shopping list";
  std::ofstream(empty).close();
  PcmClip clip;
  clip.sampleRate = 8000;
  clip.samples.assign(8000, 0);
  ASSERT_TRUE(WavFile::Write(huge.string(), clip));
  std::filesystem::resize_file(huge, std::uintmax_t{1} << 30);

  std::string why;
  auto rig = GetParam().make(assets.Path(), why);
  if (!rig) GTEST_SKIP() << why;
  AudioPlayer& audio = *rig->Services().audio;
  const std::vector<std::int16_t> second(44100, 0);
  audio.RegisterClip("sndPay", second, 44100);
  for (const auto& file : {text, empty, huge}) {
    EXPECT_FALSE(audio.LoadClipFile("sndPay", file.string())) << file;
    EXPECT_FLOAT_EQ(audio.ClipLength("sndPay"), 1.0f) << file;
  }
  EXPECT_EQ(rig->Lines(),
            (Lines{"audio: cannot read " + text.string(), "audio: cannot read " + empty.string(),
                   "audio: cannot read " + huge.string() +
                       " (1024 MB, more than the 32 MB a clip may take)"}));
}

}  // namespace
