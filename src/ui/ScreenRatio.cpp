/*
 * Compares the screen's size with the last one fitted and, when it differs, chooses the wide or
 * the narrow fitting. That choice sets the scaler's match weight and the one axis along which the
 * owner node is stretched.
 */
#include "ui/ScreenRatio.h"

#include <sstream>

#include "base/LogSink.h"
#include "platform/core/Backend.h"
#include "platform/core/CloneMap.h"
#include "platform/core/Node.h"
#include "platform/core/UiScaler.h"

namespace {
constexpr float wideThreshold = 1.777f;  // just below 16:9, so an exact 16:9 screen counts as wide
}

void ScreenRatio::Update(float /*dt*/) {
  const PixelSize now = screen->Size();
  if (now.width != fitted.width || now.height != fitted.height) Fit();
}

void ScreenRatio::Remap(const CloneMap& map) {
  map.Remap(scaler);
}

void ScreenRatio::Fit() {
  const PixelSize size = screen->Size();
  // Returns before fitted is stored, so a window restored to its old size is not fitted again.
  if (size.width <= 0 || size.height <= 0) return;
  fitted = size;
  const auto w = static_cast<float>(size.width);
  const auto h = static_cast<float>(size.height);
  const float r = w / h;
  std::ostringstream line;
  line << "RATIO: " << r;
  log->Line(line.str());
  // Without a scaler even a narrow screen goes this way, so the other branch can use the pointer
  // unchecked.
  if (r > wideThreshold || scaler == nullptr) {
    if (scaler != nullptr) scaler->matchWidthOrHeight = 1;
    FitLarge(w, h);
  } else {
    scaler->matchWidthOrHeight = 0;
    FitSquare(w, h);
  }
}

float ScreenRatio::Clamp(float c) const {
  if (c > scaleMax) c = scaleMax;
  if (c < scaleMin) c = scaleMin;
  return c;
}

void ScreenRatio::FitLarge(float width, float height) {
  log->Line("RATIO: LARGE");
  // The screen's ratio over the layout's: 2400 x 1080 gives 1.25, which Clamp lowers to 1.07.
  const float c = width / height * static_cast<float>(workHeight) / static_cast<float>(workWidth);
  Owner()->scale = {Clamp(c), 1, 1};
}

void ScreenRatio::FitSquare(float width, float height) {
  log->Line("RATIO: SQUARE");
  // The same quotient turned over, for the height: 1024 x 768 gives 1.333, clamped to 1.07.
  const float c = height / width * static_cast<float>(workWidth) / static_cast<float>(workHeight);
  Owner()->scale = {1, Clamp(c), 1};
}
