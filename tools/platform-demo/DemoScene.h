#pragma once

#include "platform/core/Backend.h"
#include "platform/core/Node.h"

// The platform's test scene: a card, two balls, a star and a line of accented text on a blue
// background, laid out on the 1920 x 1080 work area and scaled to the screen.
struct DemoScene {
  static constexpr const char* label = "Cartões: 3 — Prêmio ¡Ñandú!";

  // Where things are, in layout units (origin at the centre, y up), for checks of the picture.
  static constexpr Vec2 cardCentre{-420, 120};
  static constexpr Vec2 cardSize{640, 400};
  static constexpr Vec2 ballCentre{420, 120};
  static constexpr float ballSize = 320;
  static constexpr Vec2 starCentre{760, -180};
  static constexpr float starSize = 160;
  static constexpr Vec2 labelCentre{0, -330};
  static constexpr Vec2 labelSize{1700, 140};
  static constexpr Color background{0.1f, 0.18f, 0.42f, 1};

  Node* screen = nullptr;  // carries the UI scaler
  Node* card = nullptr;
  Node* ball = nullptr;
  Node* smallBall = nullptr;
  Node* star = nullptr;
  Node* text = nullptr;

  static DemoScene Build(Node& root, ResourceLoader& resources);
};
