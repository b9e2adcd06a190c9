/*
 * Composes, inverts and builds 2D affine maps in floats, with each result worked out from the old
 * values before it is stored.
 */
#include "platform/core/Affine.h"

#include <cmath>
#include <numbers>

Affine Affine::Then(const Affine& l) const {
  return {a * l.a + c * l.b, b * l.a + d * l.b,        a * l.c + c * l.d,
          b * l.c + d * l.d, a * l.tx + c * l.ty + tx, b * l.tx + d * l.ty + ty};
}

bool Affine::Invert(Affine& out) const {
  const float det = a * d - b * c;
  // Near-zero determinants count as singular, and out is then left untouched.
  if (std::fabs(det) < 1e-12f) return false;
  const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  // The offset goes back through the inverse: scale 2 with tx 10 gives 0.5 and -5.
  out = {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  return true;
}

Affine Affine::Rotate(float degrees) {
  const float r = degrees * std::numbers::pi_v<float> / 180.0f;
  const float cs = std::cos(r), sn = std::sin(r);
  return {cs, sn, -sn, cs, 0, 0};
}
