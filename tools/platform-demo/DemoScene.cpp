/*
 * Builds a fixed scene under the caller's root and returns raw pointers to its main nodes. The
 * scene hangs from the root rather than from the returned struct, so a caller may drop the result,
 * but the pointers serve only while those nodes exist.
 */
#include "DemoScene.h"

#include "platform/core/Image.h"
#include "platform/core/Outline.h"
#include "platform/core/Shadow.h"
#include "platform/core/Text.h"
#include "platform/core/UiScaler.h"

namespace {

// The sprite name doubles as the node name, so both balls are called "demo_ball"; tell them apart
// by the struct's fields.
Node* Picture(Node& parent, ResourceLoader& resources, const char* sprite, Vec2 centre, Vec2 size) {
  Node* node = parent.CreateChild(sprite);
  node->position = {centre.x, centre.y, 0};
  node->size = size;
  node->AddComponent<Image>()->sprite = resources.LoadSprite(sprite);
  return node;
}

}  // namespace

DemoScene DemoScene::Build(Node& root, ResourceLoader& resources) {
  DemoScene s;
  s.screen = root.CreateChild("screen");
  // 0 follows the screen's width and 1 its height; 0.5 weighs both.
  s.screen->AddComponent<UiScaler>()->matchWidthOrHeight = 0.5f;

  Node* back = s.screen->CreateChild("background");
  back->size = {1920, 1080};
  auto* fill = back->AddComponent<Image>();
  fill->solid = true;
  fill->color = background;

  s.card = Picture(*s.screen, resources, "demo_card", cardCentre, cardSize);
  s.ball = Picture(*s.screen, resources, "demo_ball", ballCentre, {ballSize, ballSize});
  // Unrotated, it spans y -240 to -120, between the card's bottom edge at -80 and the label box's
  // top at -260.
  s.smallBall = Picture(*s.screen, resources, "demo_ball", {-760, -180}, {120, 120});
  s.smallBall->rotation = 30;
  s.star = Picture(*s.screen, resources, "demo_star", starCentre, {starSize, starSize});

  s.text = s.screen->CreateChild("label");
  s.text->position = {labelCentre.x, labelCentre.y, 0};
  s.text->size = labelSize;
  auto* text = s.text->AddComponent<Text>();
  text->text = label;
  text->fontSize = 84;
  text->color = {1, 1, 1, 1};
  auto* outline = s.text->AddComponent<Outline>();
  outline->effectColor = {0.05f, 0.05f, 0.2f, 1};
  outline->effectDistance = {3, -3};
  auto* shadow = s.text->AddComponent<Shadow>();
  shadow->effectColor = {0, 0, 0, 0.6f};
  // With y up, the negative y drops the shadow below the text.
  shadow->effectDistance = {6, -6};
  return s;
}
