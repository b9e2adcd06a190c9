#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/App.h"
#include "platform/core/Image.h"
#include "platform/core/Outline.h"
#include "platform/core/Shadow.h"
#include "platform/core/Text.h"
#include "platform/core/UiScaler.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

using Command = HeadlessRenderer::Command;

}  // namespace

// The factor is exp(lerp(log(w / 1920), log(h / 1080), match)), and it follows the screen from
// one frame to the next. An image at layout (500, 200), 100 x 50, lands where the factor says.
TEST(UiScalerTest, FactorFollowsTheScreenSizeWithTheMatchWeight) {
  struct Row {
    int width, height;
    float match;
    float factor;
  };
  // clang-format off
  const Row rows[] = {
      {1920, 1080, 0.0f, 1.0f},
      {1280,  720, 0.0f, 2.0f / 3},
      {2160, 1080, 0.0f, 1.125f},      // wider than 16:9, fit the width
      {2160, 1080, 1.0f, 1.0f},        // ... or the height
      {1280,  800, 0.5f, 0.702728f},   // sqrt(2/3 * 20/27)
      {2048, 1536, 1.0f, 1.422222f},
      { 960, 1080, 0.5f, 0.707107f},   // sqrt(1/2 * 1)
      {3840, 2160, 0.25f, 2.0f},
  };
  // clang-format on
  HeadlessBackend backend;
  App app(backend.Services());
  Node* canvas = app.Root().CreateChild("canvas");
  auto* scaler = canvas->AddComponent<UiScaler>();
  Node* pic = canvas->CreateChild("pic");
  pic->position = {500, 200, 0};
  pic->size = {100, 50};
  pic->AddComponent<Image>()->sprite = {0, "g01", {100, 50}};

  for (const Row& row : rows) {
    scaler->matchWidthOrHeight = row.match;
    backend.screen.Set(row.width, row.height);
    backend.Step(app, 0.02f);
    const float f = row.factor;
    EXPECT_NEAR(scaler->ScaleFactor(), f, 1e-5) << row.width << "x" << row.height;
    EXPECT_NEAR(canvas->size.x, static_cast<float>(row.width) / f, 1e-2);
    const Command* c = backend.renderer.FindImage("g01");
    ASSERT_NE(c, nullptr);
    const float cx = static_cast<float>(row.width) / 2 + 500 * f;
    const float cy = static_cast<float>(row.height) / 2 - 200 * f;
    EXPECT_NEAR(c->image.dest.x, cx - 50 * f, 1e-2);
    EXPECT_NEAR(c->image.dest.y, cy - 25 * f, 1e-2);
    EXPECT_NEAR(c->image.dest.w, 100 * f, 1e-2);
    EXPECT_NEAR(c->image.dest.h, 50 * f, 1e-2);
  }
}

// Depth first in child order, later siblings on top; a hidden node is skipped with its
// subtree; the overlay comes last. A text carries its node's outline and shadow, in pixels.
TEST(DrawTest, DrawsTheLiveSceneDepthFirstWithTextEffects) {
  HeadlessBackend backend;
  App app(backend.Services());
  Node& root = app.Root();
  auto image = [](Node* n, const char* sprite) {
    n->AddComponent<Image>()->sprite = {1, sprite, {10, 10}};
  };
  Node* a = root.CreateChild("a");
  image(a, "a");
  Node* a1 = a->CreateChild("a1");
  image(a1, "a1");
  Node* hidden = a->CreateChild("hidden");
  image(hidden, "hidden");
  image(hidden->CreateChild("under hidden"), "under hidden");
  hidden->SetActive(false);
  Node* b = root.CreateChild("b");
  b->position = {100, -50, 0};
  b->rotation = 30;
  b->scale = {2, 2, 1};
  b->size = {200, 40};
  auto* text = b->AddComponent<Text>();
  text->text = "Olá, ação!\nlinha 2";
  text->fontSize = 20;
  text->color = {1, 1, 0, 1};
  text->bold = true;
  b->AddComponent<Outline>()->effectDistance = {2, -2};
  auto* shadow = b->AddComponent<Shadow>();
  shadow->effectDistance = {3, -3};
  Node* empty = root.CreateChild("empty");
  empty->AddComponent<Image>();  // no sprite: nothing drawn
  image(app.Overlay().CreateChild("top"), "top");

  backend.Step(app, 0.02f);
  const auto& frame = backend.renderer.LastFrame();
  ASSERT_EQ(frame.size(), 4u);
  EXPECT_EQ(frame[0].sprite, "a");
  EXPECT_EQ(frame[1].sprite, "a1");
  ASSERT_EQ(frame[2].kind, Command::Kind::Text);
  EXPECT_EQ(frame[3].sprite, "top");

  const TextRun& run = frame[2].run;
  EXPECT_EQ(frame[2].text, "Olá, ação!\nlinha 2");
  EXPECT_FLOAT_EQ(run.fontPx, 40);  // 20 at scale 2, no scaler: one unit is one pixel
  EXPECT_FLOAT_EQ(run.color.g, 1);
  EXPECT_TRUE(run.bold);
  EXPECT_NEAR(run.rotation, -30, 1e-3);  // counter-clockwise in the layout, y up
  EXPECT_NEAR(run.box.x + run.box.w / 2, 960 + 100, 1e-3);
  EXPECT_NEAR(run.box.y + run.box.h / 2, 540 + 50, 1e-3);
  EXPECT_NEAR(run.box.w, 400, 1e-3);
  EXPECT_TRUE(run.outline);
  EXPECT_TRUE(run.shadow);
  // The shadow offset (3, -3) turned 30 degrees and doubled, with y pointing down on screen.
  const float r = 30 * 3.14159265f / 180;
  EXPECT_NEAR(run.shadowDistance.x, 2 * (3 * std::cos(r) + 3 * std::sin(r)), 1e-3);
  EXPECT_NEAR(run.shadowDistance.y, -2 * (3 * std::sin(r) - 3 * std::cos(r)), 1e-3);
  EXPECT_FLOAT_EQ(run.outlineColor.a, 0.5f);

  // A text faded to 40% (a disabled button's label) fades its outline and shadow with it.
  text->color.a = 0.4f;
  backend.Step(app, 0.02f);
  const TextRun& faded = backend.renderer.LastFrame()[2].run;
  EXPECT_FLOAT_EQ(faded.outlineColor.a, 0.5f * 0.4f);
  EXPECT_FLOAT_EQ(faded.shadowColor.a, 0.5f * 0.4f);

  // Hiding a subtree removes it from the next frame.
  a->SetActive(false);
  backend.Step(app, 0.02f);
  EXPECT_EQ(backend.renderer.LastFrame().size(), 2u);
  EXPECT_EQ(backend.renderer.FindImage("a1"), nullptr);
}

// A missing sprite is an empty image and one log line, however often it is asked for.
TEST(DrawTest, MissingSpriteIsAnEmptyImageAndOneLogLine) {
  HeadlessBackend backend;
  backend.resources.Add("ball01", {64, 64});
  App app(backend.Services());
  for (int i = 0; i < 3; ++i) {
    Node* n = app.Root().CreateChild("ball");
    auto* img = n->AddComponent<Image>();
    img->sprite = backend.resources.LoadSprite(i == 0 ? "ball01" : "ball99");
    img->nativeSize = true;
  }
  backend.Step(app, 0.02f);
  ASSERT_EQ(backend.renderer.LastFrame().size(), 1u);
  EXPECT_FLOAT_EQ(backend.renderer.LastFrame()[0].image.dest.w, 64);  // its natural size
  EXPECT_EQ(backend.log.lines, (std::vector<std::string>{"resources: no sprite ball99"}));
}
