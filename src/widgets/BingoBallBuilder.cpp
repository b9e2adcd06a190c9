#include "widgets/BingoBallBuilder.h"

#include <cstddef>

#include "platform/core/Backend.h"
#include "platform/core/Image.h"
#include "platform/core/Node.h"
#include "platform/core/Shadow.h"
#include "platform/core/Text.h"
#include "widgets/BingoBall.h"
#include "widgets/BingoTrack.h"

static_assert(BallHolderLayout::StopDistance(30) == 71, "the top ball of a column rests at 279");
static_assert(BallHolderLayout::StopDistance(33) == BallHolderLayout::firstStop,
              "the first extra ball rests as low as the first main ball");
static_assert(BallHolderLayout::trackStartY - BallHolderLayout::firstStop -
                      BallHolderLayout::ballSize / 2 ==
                  BallHolderLayout::stopY,
              "the lowest ball of a column sits on the backing's stop");
static_assert(BallHolderLayout::trackStartY + BallHolderLayout::ballSize / 2 <
                  BallHolderLayout::backingCentre.y + BallHolderLayout::backingSize.y / 2,
              "a ball starting down its column is inside the backing");
static_assert(BallHolderLayout::tableBottom > -540 + 23.9f && BallHolderLayout::tableRight < 936.1f,
              "the backing stands inside the table's gold frame");

BingoBall* BuildBingoBall(Node& parent) {
  Node* node = parent.CreateChild("ball");
  node->size = {BallHolderLayout::ballSize, BallHolderLayout::ballSize};
  auto* ball = node->AddComponent<BingoBall>();

  // The body is the part that turns: a round body shows no turn, and the number stays upright.
  // The table's columns do not spin, which leaves the turning part 10 degrees off its stop angle
  // for as long as the ball rests; on the number that would tilt every ball on the table alike.
  Node* body = node->CreateChild("body");
  body->size = node->size;
  ball->image = body->AddComponent<Image>();
  ball->spinObject = body;

  // The number stands on the body itself; the painter gives it and its shadow one colour, so
  // the shadow only thickens the strokes a little.
  Node* number = node->CreateChild("number");
  number->size = node->size;
  ball->text = number->AddComponent<Text>();
  ball->text->fontSize = 32;
  ball->text->bold = true;
  ball->text->alignment = TextAlign::MiddleCenter;
  ball->text->color = {0, 0, 0, 1};
  ball->textShadow = number->AddComponent<Shadow>();
  ball->textShadow->effectColor = {0, 0, 0, 1};
  ball->textShadow->effectDistance = {1, -1};
  return ball;
}

BallHolderParts BuildBallHolder(Node& parent, ResourceLoader& resources) {
  BallHolderParts parts;
  parts.holder = parent.CreateChild("holder");
  parts.holder->position = {BallHolderLayout::tablePosition.x, BallHolderLayout::tablePosition.y,
                            0};
  parts.holder->size = BallHolderLayout::backingSize;
  parts.holder->scale = {BallHolderLayout::tableScale, BallHolderLayout::tableScale, 1};

  Node* backing = parts.holder->CreateChild("backing");
  backing->position = {BallHolderLayout::backingCentre.x, BallHolderLayout::backingCentre.y, 0};
  backing->size = BallHolderLayout::backingSize;
  parts.backing = backing->AddComponent<Image>();
  parts.backing->sprite = resources.LoadSprite("holder_bg");

  parts.ballHolder = parts.holder->CreateChild("balls");
  parts.ballHolder->size = BallHolderLayout::backingSize;
  parts.templateBall = BuildBingoBall(*parts.ballHolder);
  parts.templateBall->Owner()->position = BallHolderLayout::restPos;
  return parts;
}

void BuildTableTrack(BingoTrack& track, std::int32_t column) {
  const float x = BallHolderLayout::trackX[static_cast<std::size_t>(column)];
  track.init(1);
  track.addSegment({x, BallHolderLayout::trackStartY}, {x, BallHolderLayout::trackEndY}, 0);
}
