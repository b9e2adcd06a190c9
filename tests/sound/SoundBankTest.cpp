#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/core/Node.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/services/CapturedLog.h"
#include "sound/AudioCtrl.h"
#include "sound/AudioCtrlBuilder.h"
#include "sound/SoundBank.h"

namespace {

const PcmClip& Clip(std::string_view name) {
  for (const PcmClip& c : SoundBank::SynthesiseAll())
    if (c.name == name) return c;
  static const PcmClip none;
  return none;
}

// Every clip field of the sound player, as the scene sets it, names a synthesised clip the
// player knows, and the bank holds nothing the player has no field for.
TEST(SoundBank, EveryClipFieldOfTheScenesPlayerHasASynthesisedClip) {
  CapturedLog log;
  HeadlessAudio audio(log);
  EXPECT_EQ(SoundBank::Install(audio, "no-such-folder"), 0);
  Node root;
  const AudioCtrl& a = *BuildAudio(root, audio);

  std::vector<AudioCtrl::Clip> fields{
      a.sndMenuButton, a.sndMenuCredit, a.sndBtnLine,   a.sndBtnBet,     a.sndBtnBetMax,
      a.sndSpeed,      a.sndNoCredit,   a.sndPay,       a.sndJackpotWin, a.sndCardNum,
      a.sndOpenCard,   a.sndBall,       a.sndBallExtra, a.sndExtraOpen,  a.sndHeart,
      a.sndHeart2,     a.sndBonusDoor,  a.sndBonusBig,  a.sndBonusMed,   a.sndBonusAgain};
  ASSERT_EQ(a.sndPrizeMask.size(), 5u);  // pattern indexes 0 to 4; the rest have no fanfare
  fields.insert(fields.end(), a.sndPrizeMask.begin(), a.sndPrizeMask.end());
  for (const AudioCtrl::Clip& clip : fields) {
    EXPECT_FALSE(Clip(clip).samples.empty()) << clip;
    EXPECT_GT(a.ClipLength(clip), 0.05f) << clip;
  }
  std::sort(fields.begin(), fields.end());
  std::vector<std::string> names(SoundBank::Names().begin(), SoundBank::Names().end());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(fields, names);
  EXPECT_TRUE(log.lines.empty());
}

// Short, at a sensible level, silent at both ends (no click on start or stop), no offset.
TEST(SoundBank, ClipsAreCleanShortAndLevelled) {
  for (const PcmClip& c : SoundBank::SynthesiseAll()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.sampleRate, SoundBank::sampleRate);
    EXPECT_EQ(c.channels, 1);
    EXPECT_GT(c.Seconds(), 0.05f);
    EXPECT_LT(c.Seconds(), 3.5f);
    int peak = 0;
    double sum = 0;
    for (std::int16_t s : c.samples) {
      peak = std::max(peak, std::abs(static_cast<int>(s)));
      sum += s;
    }
    EXPECT_GT(peak, 32767 * 0.3);
    EXPECT_LT(peak, 32767 * 0.9);  // headroom for clips that overlap
    EXPECT_LT(std::abs(sum / static_cast<double>(c.samples.size())), 32767 * 0.01);
    EXPECT_LT(std::abs(c.samples.front()), 64);
    EXPECT_LT(std::abs(c.samples.back()), 64);
    // The first and last 2 ms stay under a ramp from silence.
    for (std::size_t i = 0; i < 88; ++i) {
      const double bound = 32767 * 0.9 * static_cast<double>(i + 1) / 88;
      EXPECT_LE(std::abs(c.samples[i]), bound) << "start " << i;
      EXPECT_LE(std::abs(c.samples[c.samples.size() - 1 - i]), bound) << "end " << i;
    }
  }
}

// The drop waits on a fanfare's length, so each pattern has its own, the bigger pattern the
// longer: full card, border, then the three two-row patterns.
TEST(SoundBank, PatternFanfaresGetShorterWithThePattern) {
  constexpr float lengths[] = {2.22f, 1.70f, 1.20f, 1.05f, 0.77f};
  for (int p = 0; p < 5; ++p) {
    EXPECT_NEAR(Clip("sndPrizeMask" + std::to_string(p)).Seconds(), lengths[p], 0.005f) << p;
  }
}

TEST(SoundBank, SynthesisIsRepeatableAndUnknownNamesAreEmpty) {
  EXPECT_EQ(SoundBank::Synthesise("sndOpenCard").samples, Clip("sndOpenCard").samples);
  const PcmClip none = SoundBank::Synthesise("sndNoSuchClip");
  EXPECT_TRUE(none.samples.empty());
  EXPECT_EQ(none.Seconds(), 0.0f);
}

}  // namespace
