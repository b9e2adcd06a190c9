#pragma once

// A position or a scale in three dimensions; z only orders nothing and is kept for the scene.
struct Vec3 {
  float x = 0;
  float y = 0;
  float z = 0;
};
