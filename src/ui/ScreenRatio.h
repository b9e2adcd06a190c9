#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/PixelSize.h"

class LogSink;
class Screen;
class UiScaler;

// Fits the 1920 x 1080 layout to the screen's proportions. On the layout's root node: tells the
// UI scaler which reference side to fit (the height on screens wider than 16:9, the width on
// narrower ones) and stretches the node a little along the other side, between scaleMin and
// scaleMax, so the layout fills the screen. It fits when the scene starts and again whenever
// the window takes a new size, with its "RATIO: " lines each time.
class ScreenRatio final : public Behaviour {
 public:
  ScreenRatio(Screen& screen, LogSink& log) : screen(&screen), log(&log) {}

  std::int32_t workWidth = 1920;  // layout units
  std::int32_t workHeight = 1080;
  float scaleMin = 0.93f;
  float scaleMax = 1.07f;
  UiScaler* scaler = nullptr;  // may be absent: then the wide fitting, and no match weight

  void Start() override { Fit(); }
  void Update(float dt) override;
  std::unique_ptr<Component> Copy() const override { return std::make_unique<ScreenRatio>(*this); }
  void Remap(const CloneMap& map) override;

  // Fits for the screen as it is now. A screen of no size (a minimised window) is left alone.
  void Fit();

 private:
  void FitLarge(float width, float height);
  void FitSquare(float width, float height);
  float Clamp(float c) const;

  Screen* screen;
  LogSink* log;
  PixelSize fitted{};  // the screen size of the last fitting
};
