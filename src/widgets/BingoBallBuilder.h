#pragma once

#include <array>
#include <cstdint>

#include "engine/SlotConf.h"
#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"

class BingoBall;
class BingoTrack;
class Image;
class Node;
class ResourceLoader;

// Where the balls run, in the ball holder's own units (y up). Four straight columns from y 350
// down to -679; a column holds eleven balls 76 units apart, the lowest at y -481.
struct BallHolderLayout {
  static constexpr std::int32_t trackCount = 4;  // three for a hand's main balls, one for extras
  static constexpr std::array<float, trackCount> trackX = {-149, -71, 7, 85};
  static constexpr float trackStartY = 350;
  static constexpr float trackEndY = -679;
  static constexpr float ballSize = 72;    // a small ball's body, drawn size
  static constexpr float ballPitch = 76;   // between two resting balls of a column
  static constexpr float firstStop = 831;  // distance at which the lowest ball of a column rests
  static constexpr Vec3 restPos{1200, 340, 0};  // where idle balls wait, off the screen
  // The backing (holder_bg, 318 x 945) is centred 32 units left of the holder's origin, so that
  // the four columns fall on its grooves at -117, -39, 39 and 117 from the picture's centre, and
  // 67.5 units low, so that its top edge stands 55 units above the columns' start, its stop under
  // the lowest ball (y -517) and its bottom edge at -540.
  static constexpr Vec2 backingCentre{-32, -67.5f};
  static constexpr Vec2 backingSize{318, 945};
  static constexpr float stopY = -517;  // the top of the backing's stop
  // In the table the holder is drawn a little smaller and placed so that the backing keeps the
  // air of every other box to the table's gold frame: its right rail at x 936, its foot at
  // y -516. It then covers x 630.7 to 936 and y 391.2 to -516.
  static constexpr float tableScale = 0.96f;
  static constexpr float frameInset = 24;  // from the screen's edge to a box's edge
  static constexpr Vec2 tablePosition{
      960 - frameInset - tableScale * (backingCentre.x + backingSize.x / 2),
      -540 + frameInset - tableScale*(backingCentre.y - backingSize.y / 2)};
  // The backing's edges in the table.
  static constexpr float tableLeft =
      tablePosition.x + tableScale * (backingCentre.x - backingSize.x / 2);
  static constexpr float tableRight =
      tablePosition.x + tableScale * (backingCentre.x + backingSize.x / 2);
  static constexpr float tableBottom =
      tablePosition.y + tableScale * (backingCentre.y - backingSize.y / 2);

  // The column and stop distance of ball position k of a hand: main balls 0 to 32 take columns
  // 0 to 2 in turn, extra balls 33 to 43 column 3, each resting one pitch above the last.
  static constexpr std::int32_t TrackOf(std::int32_t k) {
    return k < SlotConf::MainBalls ? k % 3 : 3;
  }
  static constexpr float StopDistance(std::int32_t k) {
    return k < SlotConf::MainBalls ? firstStop - ballPitch * static_cast<float>(k / 3)
                                   : 3339 - ballPitch * static_cast<float>(k);
  }
};

// A ball under parent, blank (no body, no number) until it is painted. Its node carries the
// BingoBall; children, in order:
//   0 "body"    the Image of the body, ballSize square; the part that turns
//   1 "number"  the Text of the number (DejaVu Sans Bold, 32) with its Shadow, always upright
BingoBall* BuildBingoBall(Node& parent);

// The ball holder's corner of the table, under parent:
//   "holder"        placed at tablePosition
//     0 "backing"   Image of holder_bg with the drawn columns
//     1 "balls"     the ball holder: child 0 is the template ball, waiting at restPos
// The table makes the other 44 balls from the template when it starts.
struct BallHolderParts {
  Node* holder = nullptr;
  Image* backing = nullptr;
  Node* ballHolder = nullptr;
  BingoBall* templateBall = nullptr;
};
BallHolderParts BuildBallHolder(Node& parent, ResourceLoader& resources);

// Column `column` (0 to 3) of the table: one straight segment down, no spin.
void BuildTableTrack(BingoTrack& track, std::int32_t column);
