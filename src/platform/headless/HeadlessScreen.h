#pragma once

#include "platform/core/Backend.h"

// A screen of a chosen size; 1920 x 1080 unless a test sets another.
class HeadlessScreen final : public Screen {
 public:
  PixelSize Size() const override { return size; }
  void Set(int width, int height) { size = {width, height}; }

 private:
  PixelSize size{1920, 1080};
};
