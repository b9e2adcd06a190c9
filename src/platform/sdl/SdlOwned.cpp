/*
 * Deleters defined here let the header do with forward declarations.
 */
#include "platform/sdl/SdlOwned.h"

#include <SDL.h>

void SdlSurfaceFree::operator()(SDL_Surface* surface) const {
  SDL_FreeSurface(surface);
}

void SdlTextureDestroy::operator()(SDL_Texture* texture) const {
  SDL_DestroyTexture(texture);
}
