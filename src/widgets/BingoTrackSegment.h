#pragma once

#include <cmath>

#include "platform/core/Vec2.h"

// One straight piece of a ball track, in the ball holder's coordinates.
struct BingoTrackSegment {
  Vec2 start;
  Vec2 end;
  float spinSpeed = 0;  // degrees the ball's spinning part turns per unit travelled; 0: no turn

  float Length() const { return std::hypot(end.x - start.x, end.y - start.y); }
};
