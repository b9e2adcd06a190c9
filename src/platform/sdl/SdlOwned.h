#pragma once

#include <memory>

struct SDL_Surface;
struct SDL_Texture;

// SDL surfaces and textures with an owner: freed when the owner goes, whatever way it goes.
struct SdlSurfaceFree {
  void operator()(SDL_Surface* surface) const;
};
struct SdlTextureDestroy {
  void operator()(SDL_Texture* texture) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlSurfaceFree>;
using TexturePtr = std::unique_ptr<SDL_Texture, SdlTextureDestroy>;
