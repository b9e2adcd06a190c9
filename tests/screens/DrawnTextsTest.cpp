// What the screens draw: no frame of a session shows a text in all three languages at once, not
// even the first frame of a panel that a sequence or a ball switched on.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "AppFixture.h"
#include "bonus/Bonus1.h"

namespace {

using namespace app_test;

TEST(DrawnTexts, NoFrameOfASessionShowsAThreeLanguageText) {
  // A first hand that opens the bonus doors and then offers extra balls, so that the session
  // passes the door panel, the extra offer and the prize count-up.
  const std::uint64_t seed =
      FindSeed([](Slot& s) { return s.bonus && s.data.state == SlotState::EXTRA; });
  for (const char* lang : {"en", "pt", "es"}) {
    SCOPED_TRACE(lang);
    AppFixture a(seed, {.language = lang});
    std::set<std::string> raw;
    std::int64_t frames = 0;
    const auto scan = [&] {
      ++frames;
      for (const auto* t : a.backend.renderer.Texts())
        if (t->text.find('|') != std::string::npos) raw.insert(t->text);
    };
    const auto run = [&](float seconds, const std::function<bool()>& until) {
      return a.StepUntil(
          [&] {
            scan();
            return until();
          },
          seconds);
    };
    const auto press = [&](Key key) {
      a.backend.events.KeyDown(key);
      run(0.5f, [] { return false; });
    };
    press(Key::H);  // every help page
    for (int page = 0; page < 8; ++page) press(Key::Right);
    press(Key::Escape);
    press(Key::C);  // the credit screen
    press(Key::Escape);
    press(Key::Enter);  // the table
    press(Key::Space);  // PLAY
    ASSERT_TRUE(
        run(60.0f, [&] { return a.game->inBonusGame && a.game->bonus1->Owner()->IsLive(); }));
    ASSERT_TRUE(run(60.0f, [&] {
      a.backend.events.KeyDown(Key::Num1);
      return !a.game->inBonusGame;
    }));
    ASSERT_TRUE(run(60.0f, [&] { return a.game->extraBlue->IsLive(); }));
    press(Key::Space);  // CANCEL: the hand is paid
    ASSERT_TRUE(a.Settle());
    press(Key::Escape);
    EXPECT_GT(frames, 100);
    EXPECT_TRUE(raw.empty()) << *raw.begin();
  }
}

}  // namespace
