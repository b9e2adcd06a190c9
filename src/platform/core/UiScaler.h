#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/PixelSize.h"
#include "platform/core/Vec2.h"

// Scales the layout under its node to the screen. The factor follows the screen size every
// frame: a log-space blend of width/refWidth (match 0, fit the width) and height/refHeight
// (match 1, fit the height). Its node's size becomes the screen in layout units.
class UiScaler final : public Component {
 public:
  Vec2 referenceResolution{1920, 1080};
  float matchWidthOrHeight = 0;  // 0 fits the reference width .. 1 fits the reference height

  float ScaleFactor() const { return scaleFactor; }  // pixels per layout unit, last frame
  float ScaleFactorFor(PixelSize screen) const;      // the same rule for any screen
  void Refresh(PixelSize screen);                    // called by the frame loop

  std::unique_ptr<Component> Copy() const override { return std::make_unique<UiScaler>(*this); }

 private:
  float scaleFactor = 1;
};
