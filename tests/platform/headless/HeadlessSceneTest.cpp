// What a scene test does with the headless backend: the pointer on a node wherever the layout and
// the scaling put it, time stepped in frames, and what was drawn and played read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/App.h"
#include "platform/core/Button.h"
#include "platform/core/Image.h"
#include "platform/core/UiScaler.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

// A 1280 x 720 screen (layout at 2/3); a panel at (300, -200) turned 90 degrees, holding a
// 200 x 80 button 100 units along its own x axis, so 100 units up the screen.
class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backend.screen.Set(1280, 720);
    canvas = app.Root().CreateChild("canvas");
    canvas->AddComponent<UiScaler>();
    Node* panel = canvas->CreateChild("panel");
    panel->position = {300, -200, 0};
    panel->rotation = 90;
    button = panel->CreateChild("button");
    button->position = {100, 0, 0};
    button->size = {200, 80};
    button->AddComponent<Button>()->onClick = [this] { ++clicks; };
    button->AddComponent<Image>()->sprite = {0, "btn_face", {200, 80}};
    backend.Step(app, 1.0f / 60);
  }

  HeadlessBackend backend;
  App app{backend.Services()};
  Node* canvas = nullptr;
  Node* button = nullptr;
  int clicks = 0;
};

TEST_F(SceneTest, ThePointerLandsOnNodesWhereverTheLayoutPutsThem) {
  const Vec2 centre = app.ScreenPoint(*button);
  EXPECT_NEAR(centre.x, 640 + 300 * 2 / 3.0f, 1e-3);
  EXPECT_NEAR(centre.y, 360 - (-200 + 100) * 2 / 3.0f, 1e-3);
  const Vec2 layout = app.ScreenPoint(*canvas, {300, -100});
  EXPECT_NEAR(layout.x, centre.x, 1e-3);
  EXPECT_NEAR(layout.y, centre.y, 1e-3);

  // A tap fires in the next frame; a press that ends off the button does nothing; a tap near
  // the end of the button (its own x runs up the screen) still hits it, past the end it does not.
  backend.Tap(app, *button);
  EXPECT_EQ(clicks, 0);
  backend.Step(app, 1.0f / 60);
  EXPECT_EQ(clicks, 1);
  backend.Press(app, *button);
  backend.Release(app, *canvas);
  backend.Step(app, 1.0f / 60);
  backend.Tap(app, *button, {95, 0});
  backend.Tap(app, *button, {105, 0});
  backend.Step(app, 1.0f / 60);
  EXPECT_EQ(clicks, 2);

  // After a resize the scene is placed anew, and so is the pointer.
  backend.Resize(1920, 1080);
  backend.Step(app, 1.0f / 60);
  const Vec2 full = app.ScreenPoint(*button);
  EXPECT_NEAR(full.x, 960 + 300, 1e-3);
  backend.Tap(app, *button);
  backend.Step(app, 1.0f / 60);
  EXPECT_EQ(clicks, 3);
  ASSERT_EQ(backend.renderer.Images("btn_face").size(), 1u);
  EXPECT_NEAR(backend.renderer.Images("btn_face")[0]->image.dest.w, 200, 1e-3);
}

TEST_F(SceneTest, TimeMovesInFramesAndOnlyWhenStepped) {
  backend.audio.RegisterClip("sndPay", std::vector<std::int16_t>(4410, 0), 44100);
  const double start = backend.frameClock.Seconds();
  const std::int64_t wall = backend.clock.Now();
  const std::int64_t frames = app.FrameCount();
  backend.StepFor(app, 0.5f);
  EXPECT_EQ(app.FrameCount() - frames, 30);
  EXPECT_NEAR(backend.frameClock.Seconds() - start, 0.5, 1e-5);
  EXPECT_NEAR(backend.audio.Now(), backend.frameClock.Seconds(), 1e-9) << "sound keeps pace";
  EXPECT_EQ(backend.clock.Now(), wall) << "the wall clock is the test's to move";
  backend.clock.Advance(43200);
  EXPECT_EQ(backend.clock.Now(), wall + 43200);

  int frame = 0;
  app.Start([](int& counter) -> Sequence {
    for (;;) {
      co_await Wait(0.25f);
      ++counter;
    }
  }(frame));
  EXPECT_TRUE(backend.StepUntil(
      app, [&] { return frame == 2; }, 1.0f));
  EXPECT_FALSE(backend.StepUntil(
      app, [] { return false; }, 0.1f));

  backend.audio.PlayOnce("sndPay");
  backend.audio.PlayOnce("sndPay");
  EXPECT_EQ(backend.audio.PlayCount("sndPay"), 2u);
  EXPECT_EQ(backend.audio.PlayCount("sndBall"), 0u);
}

}  // namespace
