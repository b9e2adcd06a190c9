#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/App.h"
#include "platform/headless/HeadlessBackend.h"
#include "sound/AudioCtrl.h"
#include "sound/AudioCtrlBuilder.h"
#include "sound/SoundBank.h"

namespace {

using Names = std::vector<std::string>;

// The sound player as the scene builds it, on the headless backend with every clip installed.
class AudioCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SoundBank::Install(backend.audio, "no-such-folder");
    audio = BuildAudio(app.Root(), backend.audio);
    backend.Step(app, 1.0f / 60);
  }
  Names Played() const {
    Names names;
    for (const HeadlessAudio::Play& p : backend.audio.Plays()) names.push_back(p.clip);
    return names;
  }

  HeadlessBackend backend;
  App app{backend.Services()};
  AudioCtrl* audio = nullptr;
};

// An empty clip given to PlayButton falls back to the button sound; given to PlayClip it plays
// nothing, and asks the player for nothing (no "no clip" line).
TEST_F(AudioCtrlTest, PlayButtonFallsBackToTheButtonSoundAndPlayClipSkipsAnEmptyClip) {
  audio->sndBonusDoor.clear();
  audio->sndHeart2.clear();
  audio->PlayButton(audio->sndBonusDoor);
  audio->PlayClip(audio->sndHeart2);
  audio->PlayButton();
  audio->PlayButton(audio->sndBonusBig);
  audio->PlayClip(audio->sndPay);
  EXPECT_EQ(Played(), (Names{"sndMenuButton", "sndMenuButton", "sndBonusBig", "sndPay"}));

  // With the button sound itself left empty too, the fallback plays nothing.
  audio->sndMenuButton.clear();
  audio->PlayButton(audio->sndBonusDoor);
  EXPECT_EQ(Played().size(), 4u);
  EXPECT_TRUE(backend.log.lines.empty());
}

// Two effects started in the same frame both sound, one over the other, each for its length.
TEST_F(AudioCtrlTest, EffectsOfOneFrameOverlap) {
  audio->PlayClip(audio->sndBall);
  audio->PlayClip(audio->sndPrizeMask[3]);
  backend.Step(app, 1.0f / 60);
  EXPECT_EQ(backend.audio.Sounding(), (Names{"sndBall", "sndPrizeMask3"}));
  backend.Step(app, 0.25f);  // the ball tick is over, the fanfare rings on
  EXPECT_EQ(backend.audio.Sounding(), (Names{"sndPrizeMask3"}));
  EXPECT_FLOAT_EQ(audio->ClipLength(audio->sndPrizeMask[3]),
                  SoundBank::Synthesise("sndPrizeMask3").Seconds());
}

// One looping clip at a time; Stop cuts it and every one-shot.
TEST_F(AudioCtrlTest, PlayLoopReplacesTheLoopAndStopCutsEverything) {
  audio->PlayLoop(audio->sndHeart);
  backend.Step(app, 1.0f, 3);
  EXPECT_EQ(backend.audio.Sounding(), (Names{"sndHeart"}));
  audio->PlayLoop(audio->sndHeart2);
  audio->PlayClip(audio->sndJackpotWin);
  backend.Step(app, 1.0f / 60);
  EXPECT_EQ(backend.audio.Sounding(), (Names{"sndHeart2", "sndJackpotWin"}));
  audio->Stop();
  backend.Step(app, 1.0f / 60);
  EXPECT_TRUE(backend.audio.Sounding().empty());
}

// A scene without a player (no sound device given) plays nothing and does not fail.
TEST(AudioCtrl, WithoutAPlayerNothingSounds) {
  AudioCtrl audio;
  audio.sndMenuButton = "sndMenuButton";
  audio.PlayButton();
  audio.PlayLoop(audio.sndMenuButton);
  audio.Stop();
  EXPECT_EQ(audio.ClipLength(audio.sndMenuButton), 0.0f);
}

}  // namespace
