// Drawing of the widgets and the UI scaler's rule.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Backend.h"
#include "platform/core/DrawContext.h"
#include "platform/core/Image.h"
#include "platform/core/Node.h"
#include "platform/core/Outline.h"
#include "platform/core/Shadow.h"
#include "platform/core/Text.h"
#include "platform/core/UiScaler.h"

namespace {

// The node's box before rotation; the turn is passed on separately for the renderer to apply.
struct Placement {
  Rect rect;
  float rotation;  // degrees clockwise on screen
  float scaleX;    // pixels per layout unit along the node's x axis
  float scaleY;
};

// The lengths of the matrix columns are the scales, and the translation is the node's centre,
// hence the half sizes taken off. With a = 0 and b = 2, a size.x of 100 gives a width of 200 and a
// rotation of 90.
Placement Place(const Affine& w, Vec2 size) {
  const float sx = std::hypot(w.a, w.b);
  const float sy = std::hypot(w.c, w.d);
  const float width = sx * size.x, height = sy * size.y;
  const float rotation = std::atan2(w.b, w.a) * 180.0f / std::numbers::pi_v<float>;
  return {{w.tx - width / 2, w.ty - height / 2, width, height}, rotation, sx, sy};
}

// A layout-unit offset (y up) as screen pixels, turned and scaled with the node.
Vec2 Offset(const Affine& w, Vec2 d) {
  // The translation is left out because d is a distance, not a point. With a = 2, d = -2 and the
  // rest 0, {1, -1} becomes {2, 2}, right and down.
  return {w.a * d.x + w.c * d.y, w.b * d.x + w.d * d.y};
}

}  // namespace

void Image::Draw(const DrawContext& context) const {
  // A solid image draws without a sprite, and the renderer then gets a negative id.
  if (sprite.Empty() && !solid) return;
  if (color.a <= 0) return;
  const Vec2 size = nativeSize && !sprite.Empty() ? sprite.size : Owner()->size;
  const Placement p = Place(context.world, size);
  if (p.rect.w <= 0 || p.rect.h <= 0) return;
  ImageQuad quad;
  quad.spriteId = sprite.id;
  quad.spriteName = sprite.name;
  quad.dest = p.rect;
  quad.rotation = p.rotation;
  quad.color = color;
  context.renderer.DrawImage(quad);
}

void Text::Draw(const DrawContext& context) const {
  if (text.empty() || color.a <= 0) return;
  const Placement p = Place(context.world, Owner()->size);
  // scaleY is a divisor below, so a flattened node has to leave here.
  if (p.scaleY <= 0 || p.scaleX <= 0) return;
  TextRun run;
  run.utf8 = text;
  // Height sets the font size and stretchX corrects the width: size 32 at scales 1 across and 2
  // down gives 64 px with a stretch of 0.5.
  run.fontPx = static_cast<float>(fontSize) * p.scaleY;
  run.stretchX = p.scaleX / p.scaleY;
  run.color = color;
  run.align = alignment;
  run.wrap = wrap;
  run.bold = bold;
  run.box = p.rect;
  run.rotation = p.rotation;
  if (const auto* outline = Owner()->GetComponent<Outline>()) {
    run.outline = true;
    // The effects fade with their text: a label dimmed to 40% keeps no full-strength edge.
    run.outlineColor = outline->effectColor;
    run.outlineColor.a *= color.a;
    const Vec2 d = Offset(context.world, outline->effectDistance);
    // The outline is drawn on both sides, so only the magnitude matters; the shadow below keeps
    // its signs because they give its direction.
    run.outlineDistance = {std::fabs(d.x), std::fabs(d.y)};
  }
  if (const auto* shadow = Owner()->GetComponent<Shadow>()) {
    run.shadow = true;
    run.shadowColor = shadow->effectColor;
    run.shadowColor.a *= color.a;
    run.shadowDistance = Offset(context.world, shadow->effectDistance);
  }
  context.renderer.DrawText(run);
}

// Blending logarithms gives a geometric mean: ratios of 2 and 1 at match 0.5 give about 1.414, not
// 1.5. A screen or reference without area gives 1, which keeps log and the divisions in Refresh
// away from zero.
float UiScaler::ScaleFactorFor(PixelSize screen) const {
  if (screen.width <= 0 || screen.height <= 0 || referenceResolution.x <= 0 ||
      referenceResolution.y <= 0)
    return 1;
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  const float logW = std::log(static_cast<float>(screen.width) / referenceResolution.x);
  const float logH = std::log(static_cast<float>(screen.height) / referenceResolution.y);
  return std::exp(logW + (logH - logW) * match);
}

void UiScaler::Refresh(PixelSize screen) {
  scaleFactor = ScaleFactorFor(screen);
  // Dividing by the factor just computed makes node size times factor equal the screen again.
  // Without an owner only the factor changes.
  if (Node* node = Owner())
    node->size = {static_cast<float>(screen.width) / scaleFactor,
                  static_cast<float>(screen.height) / scaleFactor};
}
