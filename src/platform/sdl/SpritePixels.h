#pragma once

#include <cstdint>

struct SDL_Surface;

// Work on a sprite's pixels once, when it is rasterised, that the software renderer would
// otherwise repeat at every frame: its colour and its turn baked in, and where it is transparent
// or opaque, so that blending is spent only where it changes a pixel. Surfaces are ARGB8888.
class SpritePixels {
 public:
  struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    int Area() const { return w * h; }
  };
  struct Coverage {
    Rect inked;   // the pixels that are not fully transparent (w 0: none)
    Rect opaque;  // the largest rectangle of fully opaque pixels within it (w 0: none)
    bool allOpaque = false;
  };

  // opaque is looked for only when findOpaque is set.
  static Coverage Measure(const SDL_Surface& surface, bool findOpaque);

  // Multiplies every pixel by rgba (r, g, b, a from 0 to 255), as a colour-modulated blit does.
  static void Tint(SDL_Surface& surface, std::uint32_t rgba);

  // The turned size of a w x h picture: the smallest box about the same centre holding all of it,
  // with a pixel to spare on each side for the smoothed edge, and as many pixels more than w (h)
  // as makes the centre fall where the unturned picture's does.
  static void TurnedSize(int w, int h, float degrees, int& outW, int& outH);

  // source turned clockwise by degrees about its centre, smoothed, into out (of the turned size,
  // its centre on source's), every pixel of it written: transparent where source does not reach.
  static void Turn(const SDL_Surface& source, float degrees, void* out, int outW, int outH,
                   int outPitch);
};
