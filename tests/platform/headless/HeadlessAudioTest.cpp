#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/HeadlessAudio.h"
#include "platform/services/CapturedLog.h"

namespace {

using Names = std::vector<std::string>;

class HeadlessAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Register("sndBall", 0.5);
    Register("sndPay", 0.2);
    Register("sndHeart", 0.3);
    Register("sndHeart2", 0.4);
  }
  void Register(const std::string& name, double seconds) {
    const std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * 8000), 0);
    audio.RegisterClip(name, samples, 8000);
  }
  CapturedLog log;
  HeadlessAudio audio{log};
};

}  // namespace

// One player: one-shots overlap and run their length; one looping clip at a time, replaced by
// the next; Stop cuts everything.
TEST_F(HeadlessAudioTest, OneShotsOverlapLoopsReplaceAndStopCutsAll) {
  EXPECT_FLOAT_EQ(audio.ClipLength("sndBall"), 0.5f);
  EXPECT_FLOAT_EQ(audio.ClipLength("sndPay"), 0.2f);

  audio.PlayOnce("sndBall");
  audio.PlayOnce("sndBall");  // the same clip twice in one frame: both sound
  audio.Advance(0.1);
  audio.PlayOnce("sndPay");
  EXPECT_EQ(audio.Sounding(), (Names{"sndBall", "sndBall", "sndPay"}));
  audio.Advance(0.25);  // 0.35: the pay clip (0.1 .. 0.3) is over
  EXPECT_EQ(audio.Sounding(), (Names{"sndBall", "sndBall"}));
  audio.Advance(0.2);  // 0.55: so are the balls
  EXPECT_TRUE(audio.Sounding().empty());

  audio.PlayLoop("sndHeart");
  audio.Advance(10);  // a loop outlasts its clip
  EXPECT_EQ(audio.Sounding(), (Names{"sndHeart"}));
  audio.PlayLoop("sndHeart2");
  audio.PlayOnce("sndPay");
  audio.Advance(0.01);
  EXPECT_EQ(audio.Sounding(), (Names{"sndHeart2", "sndPay"}));

  audio.Stop();
  audio.Advance(0.01);
  EXPECT_TRUE(audio.Sounding().empty());
  ASSERT_EQ(audio.Plays().size(), 6u);
  EXPECT_TRUE(audio.Plays()[3].loop);
  EXPECT_DOUBLE_EQ(audio.Plays()[3].end, audio.Plays()[4].start);  // replaced, not layered
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(HeadlessAudioTest, UnknownClipsPlayNothingAndAreLoggedOnce) {
  audio.PlayOnce("");
  audio.PlayOnce("sndMissing");
  audio.PlayOnce("sndMissing");
  EXPECT_TRUE(audio.Plays().empty());
  EXPECT_FLOAT_EQ(audio.ClipLength("sndMissing"), 0);
  EXPECT_FALSE(audio.HasClip("sndMissing"));
  EXPECT_EQ(log.lines, (Names{"audio: no clip sndMissing"}));
}
