// The keyboard of the whole application: each screen's keys, Escape as the back button, M and
// the credit readout's flash while the sound is off, and a full-screen advertisement that takes
// every click and key for its own Close button.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "bonus/Bonus1.h"
#include "help/HelpCtrl.h"
#include "help/HelpPages.h"
#include "help/HelpTexts.h"
#include "platform/core/Text.h"
#include "screens/CreditFlash.h"
#include "sound/AudioCtrl.h"
#include "texts/TextLang.h"

namespace {

using namespace app_test;

TEST(Keys, EscapeGoesBackAScreenAndDoesNothingOnTheMenu) {
  struct Case {
    std::vector<Key> keys;  // from the menu
    std::string screen;     // after the keys and one Escape
    int clicks;             // the Escape's
  };
  const std::vector<Case> cases = {
      {{}, "menu", 0},       {{Key::Enter}, "menu", 1},          {{Key::C}, "menu", 1},
      {{Key::H}, "menu", 1}, {{Key::Space, Key::H}, "table", 2},  // help opened from the table goes
                                                                  // back to it
  };
  for (const Case& c : cases) {
    AppFixture a;
    for (Key k : c.keys) a.Press(k);
    const int clicks = a.Clicks();
    a.Press(Key::Escape);
    EXPECT_EQ(a.Screen(), c.screen);
    EXPECT_EQ(a.Clicks() - clicks, c.clicks);
  }
}

TEST(Keys, EachScreenHasItsOwnKeys) {
  AppFixture a(1, {.credit = 100});
  // The table's B is the bet there, and nothing on the menu.
  a.Press(Key::B);
  EXPECT_EQ(a.slot().data.bet, 1);
  a.Press(Key::Enter);
  ASSERT_EQ(a.Screen(), "table");
  a.Press(Key::B);
  EXPECT_EQ(a.slot().data.bet, 2);

  // Help: the arrows turn the pages; + and - change the auto-extra value on its page.
  a.Press(Key::H);
  ASSERT_EQ(a.Screen(), "help");
  HelpPages& pages = *a.parts.help.pages;
  EXPECT_EQ(pages.Page(), 0);
  a.Press(Key::Left);
  EXPECT_EQ(pages.Page(), 0);
  for (int i = 0; i < 6; ++i) a.Press(Key::Right);
  EXPECT_EQ(pages.Page(), 6);
  a.Press(Key::Plus);
  a.Press(Key::Plus);
  a.Press(Key::Minus);
  EXPECT_EQ(a.parts.help.help->GetExtraAuto(), 34);
  EXPECT_EQ(a.parts.help.help->txtExtraAuto->text, "34");
  for (int i = 0; i < 5; ++i) a.Press(Key::Right);
  EXPECT_EQ(pages.Page(), 7);
  EXPECT_EQ(a.parts.help.pages->indicator->text, "8 / 8");

  // Help opens on its first page again.
  a.Press(Key::Escape);
  a.Press(Key::H);
  EXPECT_EQ(pages.Page(), 0);
  a.Press(Key::Escape);
  a.Press(Key::Escape);
  ASSERT_EQ(a.Screen(), "menu");

  // The credit screen: F takes the free credits.
  a.Press(Key::C);
  a.Press(Key::F);
  EXPECT_EQ(a.slot().data.credit, 5100);
}

TEST(Keys, MMutesAndWhileMutedTheNoCreditAnswerFlashesTheCreditReadout) {
  AppFixture a(1, {.credit = 3});  // less than a hand of six cards
  a.Press(Key::Enter);
  ASSERT_EQ(a.Screen(), "table");
  Text& credit = *a.parts.flash->credit;
  const Color normal = credit.color;

  // Heard: the buzz, and no flash.
  a.Press(Key::Space);
  EXPECT_EQ(a.backend.audio.PlayCount(a.parts.audio->sndNoCredit), 1);
  EXPECT_FALSE(a.parts.flash->Flashing());

  a.Press(Key::M);
  EXPECT_TRUE(a.mute.Muted());
  a.Press(Key::Space);
  EXPECT_EQ(a.backend.audio.PlayCount(a.parts.audio->sndNoCredit), 1);  // not heard
  EXPECT_EQ(credit.color.r, CreditFlash::red.r);
  EXPECT_EQ(credit.color.g, CreditFlash::red.g);
  a.backend.StepFor(*a.app, 0.25f);
  EXPECT_TRUE(a.parts.flash->Flashing());
  a.backend.StepFor(*a.app, 0.1f);
  EXPECT_FALSE(a.parts.flash->Flashing());
  EXPECT_EQ(credit.color.r, normal.r);
  EXPECT_EQ(credit.color.b, normal.b);

  // Other one-shots are not flashed, and M brings the sound back.
  a.Press(Key::S);
  EXPECT_FALSE(a.parts.flash->Flashing());
  a.Press(Key::M);
  EXPECT_FALSE(a.mute.Muted());
  const auto plays = a.backend.audio.Plays().size();
  a.Press(Key::S);
  EXPECT_GT(a.backend.audio.Plays().size(), plays);
}

TEST(Keys, AFullScreenAdvertisementTakesEveryClickAndKeyForItsCloseButton) {
  AppFixture a(1, {.credit = 100, .ads = AppSetup::Ads::local});
  a.backend.StepFor(*a.app, 0.3f);  // the stand-in's ads load
  a.Press(Key::C);
  ASSERT_EQ(a.Screen(), "credit");
  a.backend.StepFor(*a.app, 1.1f);
  ASSERT_TRUE(a.parts.credit.video->interactable);
  a.Press(Key::V);
  ASSERT_TRUE(a.local.FullScreenShown());

  // Keys and clicks meant for the screen under it do nothing.
  for (Key k : {Key::F, Key::M, Key::Num1, Key::H}) a.Press(k);
  a.Tap(a.parts.credit.back);
  EXPECT_TRUE(a.local.FullScreenShown());
  EXPECT_EQ(a.Screen(), "credit");
  EXPECT_EQ(a.slot().data.credit, 100);
  EXPECT_FALSE(a.mute.Muted());

  // Watched to the end, Escape presses its Close button: the reward, and the screen is back.
  a.backend.StepFor(*a.app, 5.5f);
  a.Press(Key::Escape);
  a.Step(2);
  EXPECT_FALSE(a.local.FullScreenShown());
  EXPECT_EQ(a.Screen(), "credit");
  EXPECT_EQ(a.slot().data.credit, 5100);
  a.Press(Key::Escape);
  EXPECT_EQ(a.Screen(), "menu");
}

}  // namespace

namespace {

Node* NamedChild(const Node& parent, const std::string& name) {
  for (std::size_t i = 0; i < parent.ChildCount(); ++i)
    if (parent.Child(i)->name == name) return parent.Child(i);
  return nullptr;
}

}  // namespace

// A touch screen with no keyboard (a phone) names no keys: the menu and the credit screen leave
// out their line of keys, the help has no page of keys and the bonus game asks for a tap; with a
// keyboard all of them name their keys.
TEST(Keys, ATouchScreenNamesNoKeys) {
  for (const bool keyHints : {true, false}) {
    SCOPED_TRACE(keyHints ? "keyboard" : "touch screen");
    AppFixture a(1, {.keyHints = keyHints});
    for (Node* screen : {a.parts.menu.screen, a.parts.credit.screen}) {
      Node* keys = NamedChild(*screen, "keys");
      ASSERT_NE(keys, nullptr) << screen->name;
      EXPECT_EQ(keys->ActiveSelf(), keyHints) << screen->name;
    }
    EXPECT_EQ(a.parts.help.pages->pages.size(),
              static_cast<std::size_t>(HelpTexts::pageCount - (keyHints ? 0 : 1)));
    const Node* hint = NamedChild(*a.parts.table.bonus1->buttons, "hint");
    ASSERT_NE(hint, nullptr);
    // (translated when the panel first opens)
    EXPECT_EQ(TextLang::TranslateText(hint->GetComponent<Text>()->text, 0),
              keyHints ? "CLICK A DOOR OR PRESS 1 TO 4" : "TAP A DOOR");
    // The help's page of the bonus game says the same.
    std::string bonusPage;
    std::function<void(const Node&)> gather = [&](const Node& node) {
      if (const Text* text = node.GetComponent<Text>())
        bonusPage += TextLang::TranslateText(text->text, 0) + "\n";
      for (std::size_t i = 0; i < node.ChildCount(); ++i) gather(*node.Child(i));
    };
    gather(*a.parts.help.pages->pages[3]);
    EXPECT_NE(bonusPage.find(keyHints ? "with a click or the keys 1 to 4" : "Tap a door"),
              std::string::npos)
        << bonusPage;
  }
}
