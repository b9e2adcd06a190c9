#pragma once

#include <memory>
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/TextAlign.h"

// A UTF-8 text in its node's rectangle; an Outline or a Shadow on the same node decorates it.
class Text final : public Component {
 public:
  std::string text;  // '\n' breaks a line
  Color color;
  int fontSize = 32;  // layout units (the height of a line is about 1.2 x this)
  TextAlign alignment = TextAlign::MiddleCenter;
  bool wrap = false;  // also break at word boundaries to fit the width
  bool bold = false;  // the bold face (numbers and labels); the regular one otherwise

  std::unique_ptr<Component> Copy() const override { return std::make_unique<Text>(*this); }
  void Draw(const DrawContext& context) const override;
};
