#pragma once

#include "platform/core/Backend.h"

// A rough table drawn from the pictures alone, to judge them together at the window sizes the
// player uses: felt, ball holder with resting balls, six cards in their states, the big display,
// the mini prize table, readouts, buttons and the jackpot banner. The places are approximate; the
// table's own scene builder holds the real layout.
class TableMockup {
 public:
  TableMockup(ResourceLoader& loader, Renderer& renderer, float scale)
      : loader(loader), renderer(renderer), scale(scale) {}

  // Draws the frame into the renderer (1920 x 1080 layout units times scale pixels).
  void Draw();

 private:
  // A picture by name centred on (x, y) of the table (origin at the centre, y up).
  void Picture(const char* name, float x, float y, float w, float h, Color tint = {});
  void Label(const std::string& text, float x, float y, float w, float h, float size, Color color);
  void Card(int index, float x, float y);

  ResourceLoader& loader;
  Renderer& renderer;
  float scale;
};
