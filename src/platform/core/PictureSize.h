#pragma once

#include <filesystem>

#include "platform/core/Vec2.h"

// The natural size a sprite file declares (an SVG's width and height, else its viewBox; a PNG's
// header), or {0, 0} when the file is missing, is neither, or is a PNG that is cut short or
// damaged (a chunk whose checksum fails). Read without decoding the picture, so that a backend
// that has none of its own (headless, the browser's) lays sprites out at the desktop's sizes.
Vec2 DeclaredPictureSize(const std::filesystem::path& file);
