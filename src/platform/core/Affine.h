#pragma once

#include "platform/core/Vec2.h"

// A 2D affine map, [a c tx; b d ty]: from a node's local layout units to screen pixels.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Affine Then(const Affine& local) const;  // this * local: local applied first
  bool Invert(Affine& out) const;          // false when singular (a zero scale)

  static Affine Translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
  static Affine Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  static Affine Rotate(float degrees);  // counter-clockwise with y up
};
