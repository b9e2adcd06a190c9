#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Vec2.h"

// A picture known to the resource loader, or none (id -1). Cheap to copy; the pixels belong to
// the backend, which finds them again by id when it draws.
struct Sprite {
  std::int32_t id = -1;  // backend's index; -1 means no sprite
  std::string name;      // resource name, no folder and no extension
  Vec2 size;             // natural size in layout units (pixels of the 1920 x 1080 work area)

  bool Empty() const { return id < 0; }
  explicit operator bool() const { return id >= 0; }
};
