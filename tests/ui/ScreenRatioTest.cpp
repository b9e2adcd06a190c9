// Screen fitting: the reference side the UI scaler fits and the stretch along the other, for
// screens wider and narrower than 16:9, without a scaler, and again after a resize.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppFixture.h"
#include "platform/core/UiScaler.h"
#include "ui/ScreenRatio.h"

namespace {

using namespace app_test;

struct Fit {
  int width, height;
  std::vector<std::string> lines;
  float match;  // the scaler's weight after the fitting
  float scaleX, scaleY;
};

std::vector<std::string> RatioLines(const CapturedLog& log) {
  std::vector<std::string> lines;
  for (const std::string& l : log.lines)
    if (l.starts_with("RATIO: ")) lines.push_back(l);
  return lines;
}

TEST(ScreenRatio, FitsEachScreenOnceWhenTheSceneStarts) {
  const std::vector<Fit> cases = {
      {1920, 1080, {"RATIO: 1.77778", "RATIO: LARGE"}, 1, 1, 1},
      {2160, 1080, {"RATIO: 2", "RATIO: LARGE"}, 1, 1.07f, 1},           // 1.125, lowered
      {1800, 1080, {"RATIO: 1.66667", "RATIO: SQUARE"}, 0, 1, 1.0667f},  // unclamped
      {1280, 800, {"RATIO: 1.6", "RATIO: SQUARE"}, 0, 1, 1.07f},
      {2048, 1536, {"RATIO: 1.33333", "RATIO: SQUARE"}, 0, 1, 1.07f},
      {3000, 1000, {"RATIO: 3", "RATIO: LARGE"}, 1, 1.07f, 1},
  };
  for (const Fit& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    HeadlessBackend backend;
    backend.screen.Set(c.width, c.height);
    App app(backend.Services());
    Node* layout = app.Root().CreateChild("layout");
    auto* scaler = layout->AddComponent<UiScaler>();
    scaler->matchWidthOrHeight = 0.5f;
    auto* ratio = layout->AddComponent<ScreenRatio>(backend.screen, backend.log);
    ratio->scaler = scaler;
    backend.Step(app, frameTime, 3);
    EXPECT_EQ(RatioLines(backend.log), c.lines);  // once, not every frame
    EXPECT_EQ(scaler->matchWidthOrHeight, c.match);
    EXPECT_NEAR(layout->scale.x, c.scaleX, 1e-4);
    EXPECT_NEAR(layout->scale.y, c.scaleY, 1e-4);
  }
}

TEST(ScreenRatio, WithoutAScalerEveryScreenTakesTheWideFitting) {
  HeadlessBackend backend;
  backend.screen.Set(1280, 800);
  App app(backend.Services());
  Node* layout = app.Root().CreateChild("layout");
  layout->AddComponent<ScreenRatio>(backend.screen, backend.log);
  backend.Step(app, frameTime);
  EXPECT_EQ(RatioLines(backend.log), (std::vector<std::string>{"RATIO: 1.6", "RATIO: LARGE"}));
  EXPECT_NEAR(layout->scale.x, 0.93f, 1e-4);  // 0.9, raised to the smallest stretch
  EXPECT_EQ(layout->scale.y, 1);
}

TEST(ScreenRatio, TheWholeApplicationIsFittedAgainAfterAResize) {
  AppFixture a;
  a.backend.log.lines.clear();
  a.backend.Resize(1280, 800);
  a.Step();
  EXPECT_EQ(RatioLines(a.backend.log), (std::vector<std::string>{"RATIO: 1.6", "RATIO: SQUARE"}));
  EXPECT_NEAR(a.parts.layout->scale.y, 1.07f, 1e-4);
  EXPECT_EQ(a.parts.layout->scale.x, 1);

  // Back to a wide screen, and a minimised window (no size) changes nothing.
  a.backend.Resize(2160, 1080);
  a.Step();
  EXPECT_NEAR(a.parts.layout->scale.x, 1.07f, 1e-4);
  EXPECT_EQ(a.parts.layout->scale.y, 1);
  a.backend.log.lines.clear();
  a.backend.Resize(0, 0);
  a.Step(2);
  EXPECT_TRUE(RatioLines(a.backend.log).empty());
  EXPECT_NEAR(a.parts.layout->scale.x, 1.07f, 1e-4);

  // The menu's PLAY still sits where the pointer finds it on the refitted screen.
  a.backend.Resize(1280, 800);
  a.Step();
  a.Tap(a.parts.menu.play);
  EXPECT_EQ(a.Screen(), "table");
}

}  // namespace
