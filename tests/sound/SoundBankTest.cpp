#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

#include "platform/sound/SoundBank.h"

namespace {

const std::vector<PcmClip>& Clips() {
  return SoundBank::SynthesiseAll();
}

const PcmClip& Clip(std::string_view name) {
  for (const PcmClip& c : Clips())
    if (c.name == name) return c;
  static const PcmClip none;
  return none;
}

// Every effect the sound player has a field for, and the five pattern fanfares.
TEST(SoundBank, HasAClipForEveryEffect) {
  for (const char* name :
       {"sndMenuButton", "sndMenuCredit", "sndBtnLine",    "sndBtnBet",     "sndBtnBetMax",
        "sndSpeed",      "sndNoCredit",   "sndPay",        "sndJackpotWin", "sndPrizeMask0",
        "sndPrizeMask1", "sndPrizeMask2", "sndPrizeMask3", "sndPrizeMask4", "sndCardNum",
        "sndOpenCard",   "sndBall",       "sndBallExtra",  "sndExtraOpen",  "sndHeart",
        "sndHeart2",     "sndBonusDoor",  "sndBonusBig",   "sndBonusMed",   "sndBonusAgain"}) {
    EXPECT_FALSE(Clip(name).samples.empty()) << name;
  }
  EXPECT_EQ(Clips().size(), SoundBank::Names().size());
}

// Short, at a sensible level, silent at both ends (no click on start or stop), no offset.
TEST(SoundBank, ClipsAreCleanShortAndLevelled) {
  for (const PcmClip& c : Clips()) {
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

// The drop waits on a fanfare's length, so each pattern has its own; the full card rings longest.
TEST(SoundBank, PatternFanfaresDiffer) {
  std::set<int> lengths;
  for (int p = 0; p < 5; ++p) {
    const PcmClip& c = Clip("sndPrizeMask" + std::to_string(p));
    lengths.insert(static_cast<int>(c.Seconds() * 100));
    if (p > 0) {
      EXPECT_GT(Clip("sndPrizeMask0").Seconds(), c.Seconds());
    }
  }
  EXPECT_EQ(lengths.size(), 5u);
}

TEST(SoundBank, SynthesisIsRepeatableAndUnknownNamesAreEmpty) {
  EXPECT_EQ(SoundBank::Synthesise("sndOpenCard").samples, Clip("sndOpenCard").samples);
  const PcmClip none = SoundBank::Synthesise("sndNoSuchClip");
  EXPECT_TRUE(none.samples.empty());
  EXPECT_EQ(none.Seconds(), 0.0f);
}

}  // namespace
