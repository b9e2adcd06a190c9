#pragma once

#include <memory>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Vec2.h"

// Shadow effect of the Text on the same node: one copy offset by effectDistance behind it, in
// effectColor with its opacity times the text's.
class Shadow final : public Component {
 public:
  Color effectColor{0, 0, 0, 0.5f};
  Vec2 effectDistance{1, -1};  // layout units, y up

  std::unique_ptr<Component> Copy() const override { return std::make_unique<Shadow>(*this); }
};
