#pragma once

#include <memory>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Sprite.h"

// A picture over its node's rectangle. An empty sprite draws nothing (unless solid).
class Image final : public Component {
 public:
  Sprite sprite;
  Color color;                 // multiplies the sprite
  bool nativeSize = false;     // draw at the sprite's natural size instead of the node's size
  bool solid = false;          // with no sprite, fill the rectangle with the colour
  bool raycastTarget = false;  // catches the pointer, hiding buttons under it

  std::unique_ptr<Component> Copy() const override { return std::make_unique<Image>(*this); }
  void Draw(const DrawContext& context) const override;
};
