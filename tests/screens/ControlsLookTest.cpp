// Controls say what they do: a button that cannot act looks it, auto play shows its state in
// words, the sound's off state shows on every screen, and a buy press gets an answer.
#include <gtest/gtest.h>

#include <string>

#include "AppFixture.h"
#include "platform/core/Image.h"
#include "ui/Notice.h"

namespace {

using namespace app_test;

// The alpha comes from the Image on the button's own node, which is dereferenced unchecked, so a
// button passed here must carry its Image there and not on a child.
float FaceAlpha(const Button* button) {
  return button->Owner()->GetComponent<Image>()->color.a;
}

TEST(ControlsLook, MenuAndHelpLookUnavailableWhileTheTableCannotBeLeft) {
  AppFixture a;
  a.Press(Key::Enter);  // the table
  a.Step();
  EXPECT_FLOAT_EQ(FaceAlpha(a.parts.tableMenu), 1);
  a.Press(Key::Space);  // PLAY
  a.Step();
  // The PLAY above has started a hand. Until Settle has seen it out, both buttons must stay below
  // half alpha, and the H key is refused like the buttons.
  for (const Button* b : {a.parts.tableMenu, a.parts.tableHelp}) EXPECT_LT(FaceAlpha(b), 0.5f);
  a.Press(Key::H);
  EXPECT_EQ(a.Screen(), "table") << "and they do nothing";
  ASSERT_TRUE(a.Settle());
  a.Step();
  for (const Button* b : {a.parts.tableMenu, a.parts.tableHelp}) EXPECT_FLOAT_EQ(FaceAlpha(b), 1);
  a.Press(Key::H);
  EXPECT_EQ(a.Screen(), "help");
}

TEST(ControlsLook, AutoPlaySaysWhetherItIsOffOrOn) {
  struct Case {
    const char* lang;
    const char* off;
    const char* on;
  } const cases[] = {
      {"en", "OFF", "ON"}, {"pt", "DESLIGADO", "LIGADO"}, {"es", "APAGADO", "ENCENDIDO"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    AppFixture a(1, {.language = c.lang});
    a.Press(Key::Enter);
    a.Step();
    EXPECT_EQ(a.game->txtAutoState->text, c.off);
    EXPECT_FLOAT_EQ(a.game->txtAutoGame->color.a, 0.2f) << "the lamp's own off colour stays";
    EXPECT_FLOAT_EQ(a.game->txtAutoState->color.a, 1) << "the words are plain to see";
    a.Press(Key::A);
    EXPECT_EQ(a.game->txtAutoState->text, c.on);
  }
}

// The sign is checked before each key is pressed, so the loop looks at the menu, help, the menu,
// the credit screen and the menu again. The last key opens the table, which the lines after the
// loop check.
TEST(ControlsLook, TheSoundsOffStateShowsOnEveryScreen) {
  AppFixture a;
  Node* sign = a.parts.muteSign;
  ASSERT_NE(sign, nullptr);
  EXPECT_FALSE(sign->IsLive());
  a.Press(Key::M);
  for (Key to : {Key::H, Key::Escape, Key::C, Key::Escape, Key::Enter}) {
    EXPECT_TRUE(sign->IsLive()) << a.Screen();
    const auto* drawn = a.backend.renderer.FindText("SOUND OFF (M)");
    EXPECT_NE(drawn, nullptr) << a.Screen();
    a.Press(to);
  }
  EXPECT_EQ(a.Screen(), "table");
  EXPECT_TRUE(sign->IsLive());
  a.Press(Key::M);
  EXPECT_FALSE(sign->IsLive());
}

TEST(ControlsLook, ABuyPressIsToldThatNothingIsSold) {
  AppFixture a(1, {.language = "es"});
  a.Press(Key::C);
  Notice& notice = *a.parts.credit.buyNotice;
  EXPECT_FALSE(notice.Shown());
  a.Press(Key::Num2);
  EXPECT_TRUE(notice.Shown());
  EXPECT_NE(a.backend.renderer.FindText("NO DISPONIBLE EN ESTA VERSIÓN"), nullptr);
  // The two presses bracket how long the notice lasts. It is still up 1.5 s after a press and gone
  // 2.5 s after the second one. At the check after the second press, 3 s have passed since the
  // first, so the notice can only be up because that press restarted its time.
  a.backend.StepFor(*a.app, 1.5f);
  EXPECT_TRUE(notice.Shown());
  a.Press(Key::Num5);  // a second press shows it afresh
  a.backend.StepFor(*a.app, 1.5f);
  EXPECT_TRUE(notice.Shown());
  a.backend.StepFor(*a.app, 1.0f);
  EXPECT_FALSE(notice.Shown());
}

}  // namespace
