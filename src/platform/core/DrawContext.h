#pragma once

#include "platform/core/Affine.h"

class Renderer;

// What a drawing component gets: where its node lies on the screen and where to draw.
struct DrawContext {
  Renderer& renderer;
  Affine world;  // the node's local layout units to screen pixels (y down)
};
