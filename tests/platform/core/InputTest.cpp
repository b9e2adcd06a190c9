#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/App.h"
#include "platform/core/Button.h"
#include "platform/core/Image.h"
#include "platform/core/UiScaler.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

// A 1280 x 720 screen showing the 1920 x 1080 layout at 2/3. Buttons, in layout units:
//   lower   centre (0, 0)       400 x 200
//   upper   centre (100, 0)     400 x 200, a later sibling, so on top where they overlap
//   side    centre (-600, 300)  200 x 100
//   turned  centre (-600, -300) 300 x 60, turned 90 degrees: 60 wide, 300 high on screen
// and, in the overlay, a picture that catches the pointer over the overlap, shown on demand.
class InputTest : public ::testing::Test {
 public:
  void SetUp() override {
    backend.screen.Set(1280, 720);
    Node* canvas = app.Root().CreateChild("canvas");
    canvas->AddComponent<UiScaler>();
    lower = AddButton(canvas, "lower", {0, 0}, {400, 200});
    upper = AddButton(canvas, "upper", {100, 0}, {400, 200});
    side = AddButton(canvas, "side", {-600, 300}, {200, 100});
    turned = AddButton(canvas, "turned", {-600, -300}, {300, 60});
    turned->Owner()->rotation = 90;
    Node* overlayCanvas = app.Overlay().CreateChild("overlay canvas");
    overlayCanvas->AddComponent<UiScaler>();
    blocker = overlayCanvas->CreateChild("blocker");
    blocker->position = {50, 0, 0};
    blocker->size = {100, 100};
    blocker->AddComponent<Image>()->raycastTarget = true;
    blocker->SetActive(false);
    backend.Step(app, 0.02f);
  }

  Button* AddButton(Node* parent, std::string name, Vec2 at, Vec2 size) {
    Node* node = parent->CreateChild(name);
    node->position = {at.x, at.y, 0};
    node->size = size;
    auto* button = node->AddComponent<Button>();
    button->onClick = [this, name] { fired.push_back(name); };
    return button;
  }

  // Screen pixel of a layout point.
  static Vec2 Px(float x, float y) { return {640 + x * 2 / 3.0f, 360 - y * 2 / 3.0f}; }

  HeadlessBackend backend;
  App app{backend.Services()};
  Button* lower = nullptr;
  Button* upper = nullptr;
  Button* side = nullptr;
  Button* turned = nullptr;
  Node* blocker = nullptr;
  std::vector<std::string> fired;
};

}  // namespace

TEST_F(InputTest, ReleaseInsideTheTopmostLiveInteractableButtonFiresIt) {
  struct Row {
    const char* what;
    Vec2 press, release;
    bool releaseNextFrame;
    std::function<void(InputTest&)> setup;
    std::vector<std::string> expected;
  };
  const auto none = [](InputTest&) {};
  // clang-format off
  const std::vector<Row> rows = {
      {"upper alone",               Px(250, 0),    Px(250, 0),    false, none, {"upper"}},
      {"overlap: topmost wins",     Px(50, 0),     Px(50, 0),     false, none, {"upper"}},
      {"lower alone",               Px(-150, 0),   Px(-150, 0),   false, none, {"lower"}},
      {"release in a later frame",  Px(50, 50),    Px(60, 40),    true,  none, {"upper"}},
      {"upper not interactable",    Px(50, 0),     Px(50, 0),     false,
       [](InputTest& t) { t.upper->interactable = false; }, {}},
      {"upper hidden",              Px(50, 0),     Px(50, 0),     false,
       [](InputTest& t) { t.upper->Owner()->SetActive(false); }, {"lower"}},
      {"picture over the overlap",  Px(50, 0),     Px(50, 0),     false,
       [](InputTest& t) { t.blocker->SetActive(true); }, {}},
      {"beside the picture",        Px(200, 0),    Px(200, 0),    false,
       [](InputTest& t) { t.blocker->SetActive(true); }, {"upper"}},
      {"released outside",          Px(250, 0),    Px(700, 0),    false, none, {}},
      {"pressed outside",           Px(700, 0),    Px(250, 0),    false, none, {}},
      {"pressed on another button", Px(-600, 300), Px(250, 0),    false, none, {}},
      {"turned: inside on screen",  Px(-600, -180), Px(-600, -180), false, none, {"turned"}},
      {"turned: outside on screen", Px(-700, -300), Px(-700, -300), false, none, {}},
  };
  // clang-format on
  for (const Row& row : rows) {
    upper->interactable = true;
    upper->Owner()->SetActive(true);
    blocker->SetActive(false);
    row.setup(*this);
    fired.clear();
    backend.events.PointerDown(row.press);
    if (row.releaseNextFrame) {
      backend.Step(app, 0.02f);
      EXPECT_TRUE(fired.empty()) << row.what << ": fired on press";
    }
    backend.events.PointerUp(row.release);
    backend.Step(app, 0.02f);
    EXPECT_EQ(fired, row.expected) << row.what;
  }
}

// A sideways swipe (a tenth of the 1280-pixel width is 128 pixels, 192 layout units) that began
// on no button; a press that began on a button and was dragged off is no swipe.
TEST_F(InputTest, ASidewaysSwipeOffTheButtonsIsTold) {
  app.OnSwipe([this](bool leftward) { fired.push_back(leftward ? "leftward" : "rightward"); });
  struct Row {
    const char* what;
    Vec2 press, release;
    std::vector<std::string> expected;
  };
  // clang-format off
  const Row rows[] = {
      {"to the left",           Px(800, -250), Px(400, -250), {"leftward"}},
      {"to the right",          Px(400, -250), Px(800, -200), {"rightward"}},
      {"too short",             Px(800, -250), Px(650, -250), {}},
      {"more up than sideways", Px(800, -100), Px(500, 300),  {}},
      {"from a button",         Px(-150, 0),   Px(-150, 400), {}},
      {"from a button, across", Px(-600, 300), Px(200, 300),  {}},
  };
  // clang-format on
  for (const Row& row : rows) {
    fired.clear();
    backend.events.PointerDown(row.press);
    backend.events.PointerMove(row.release);
    backend.events.PointerUp(row.release);
    backend.Step(app, 0.02f);
    EXPECT_EQ(fired, row.expected) << row.what;
  }
}

// With a touch reach of 100 screen pixels, side (133 x 67 on screen) answers 50 pixels either
// side of its centre, and a button's own rectangle or a picture over the point comes first.
TEST_F(InputTest, ATouchReachGrowsSmallButtonsUnlessSomethingCoversThePoint) {
  struct Row {
    const char* what;
    float reach;
    Vec2 at;
    bool blockerOn;
    std::vector<std::string> expected;
  };
  // clang-format off
  const std::vector<Row> rows = {
      {"no reach: above side misses",  0,   Px(-600, 360), false, {}},
      {"reach: above side hits it",    100, Px(-600, 360), false, {"side"}},
      {"reach: beyond the reach",      100, Px(-600, 380), false, {}},
      {"a rectangle beats a reach",    100, Px(-150, 0),   false, {"lower"}},
      {"its centre still hits it",     100, Px(-600, 300), false, {"side"}},
      {"a picture over the point",     300, Px(50, 0),     true,  {}},
  };
  // clang-format on
  for (const Row& row : rows) {
    app.SetTouchReach(row.reach);
    blocker->SetActive(row.blockerOn);
    fired.clear();
    backend.events.PointerDown(row.at);
    backend.events.PointerUp(row.at);
    backend.Step(app, 0.02f);
    EXPECT_EQ(fired, row.expected) << row.what;
  }
  app.SetTouchReach(0);
}

TEST_F(InputTest, KeysRunTheirCommandsAndPressBoundButtonsOnlyWhenUsable) {
  int escapes = 0;
  app.Keys().Bind(Key::Escape, [&escapes] { ++escapes; });
  app.Keys().BindButton(Key::Space, upper);

  backend.events.KeyDown(Key::Escape);
  backend.events.KeyDown(Key::Space);
  backend.events.KeyDown(Key::Enter);  // unbound
  backend.Step(app, 0.02f);
  EXPECT_EQ(escapes, 1);
  EXPECT_EQ(fired, (std::vector<std::string>{"upper"}));

  upper->interactable = false;
  backend.events.KeyDown(Key::Space);
  backend.Step(app, 0.02f);
  upper->interactable = true;
  upper->Owner()->SetActive(false);
  backend.events.KeyDown(Key::Space);
  backend.Step(app, 0.02f);
  EXPECT_EQ(fired.size(), 1u);

  backend.events.Quit();
  backend.Step(app, 0.02f);
  EXPECT_TRUE(app.QuitRequested());
}
