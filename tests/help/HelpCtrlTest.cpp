#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "help/HelpCtrl.h"
#include "help/HelpCtrlBuilder.h"
#include "platform/core/App.h"
#include "platform/core/Text.h"
#include "platform/headless/HeadlessBackend.h"
#include "sound/AudioCtrl.h"
#include "sound/AudioCtrlBuilder.h"
#include "sound/SoundBank.h"

namespace {

// The auto-extra setting as the help screen shows it, on the headless backend, pressed with the
// pointer like a player would.
class ExtraAutoSetting {
 public:
  ExtraAutoSetting() {
    SoundBank::Install(backend.audio, "no-such-folder");
    backend.resources.AddFolder(BC_ASSETS "/sprites");
    AudioCtrl* audio = BuildAudio(app.Root(), backend.audio);
    help = BuildExtraAutoSetting(app.Root(), backend.resources, *audio);
    backend.Step(app, 1.0f / 60);
  }

  // One press and release on the button, then a frame.
  void Press(bool up) {
    const Node& button = *help->Owner()->Child(up ? 3 : 2);
    const auto screen = backend.screen.Size();
    const Vec3& setting = help->Owner()->position;
    backend.events.Click({static_cast<float>(screen.width) / 2 + setting.x + button.position.x,
                          static_cast<float>(screen.height) / 2 - setting.y - button.position.y});
    backend.Step(app, 1.0f / 60);
  }
  std::string Shown() const { return help->txtExtraAuto->text; }
  std::size_t Clicks() const {
    std::size_t n = 0;
    for (const auto& p : backend.audio.Plays()) n += p.clip == "sndMenuButton" ? 1 : 0;
    return n;
  }

  HeadlessBackend backend;
  App app{backend.Services()};
  HelpCtrl* help = nullptr;
};

TEST(HelpCtrl, StartsAt33AndShowsItWhenTheSceneStarts) {
  ExtraAutoSetting s;
  EXPECT_EQ(s.help->GetExtraAuto(), 33);
  EXPECT_EQ(s.Shown(), "33");
}

// Twelve raises reach 45; a thirteenth clicks and stays. Lowering comes back down to 33, where a
// further press clicks and stays. Every press clicks once and shows the value at once.
TEST(HelpCtrl, RaisesAndLowersWithinItsBoundsClickingEveryTime) {
  ExtraAutoSetting s;
  for (int i = 1; i <= 13; ++i) {
    s.Press(true);
    const int expected = i <= 12 ? 33 + i : 45;
    EXPECT_EQ(s.help->GetExtraAuto(), expected) << "raise " << i;
    EXPECT_EQ(s.Shown(), std::to_string(expected)) << "raise " << i;
    EXPECT_EQ(s.Clicks(), static_cast<std::size_t>(i));
  }
  for (int i = 1; i <= 13; ++i) s.Press(false);
  EXPECT_EQ(s.help->GetExtraAuto(), 33);
  EXPECT_EQ(s.Shown(), "33");
  EXPECT_EQ(s.Clicks(), 26u);
  for (const std::string& line : s.backend.log.lines)
    EXPECT_NE(line.rfind("audio:", 0), 0u) << line;
}

// The value is not kept: a new start of the game, with a new scene, begins at 33 again.
TEST(HelpCtrl, ANewStartBeginsAt33Again) {
  {
    ExtraAutoSetting before;
    for (int i = 0; i < 5; ++i) before.Press(true);
    ASSERT_EQ(before.help->GetExtraAuto(), 38);
  }
  ExtraAutoSetting after;
  EXPECT_EQ(after.help->GetExtraAuto(), 33);
  EXPECT_EQ(after.Shown(), "33");
}

}  // namespace
