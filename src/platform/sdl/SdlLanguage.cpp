/*
 * A later source of the language is asked only when those before it gave nothing.
 */
#include "platform/sdl/SdlLanguage.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/sdl/LocaleName.h"

std::string SdlLanguage::Language() {
  if (!chosen.empty()) return chosen;
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    std::string code;
    for (const SDL_Locale* l = locales; l->language && code.empty(); ++l) {
      // A locale that yields an empty code is passed over.
      code = LocaleName::Language(l->language);
    }
    SDL_free(locales);
    if (!code.empty()) return code;
  }
  return LocaleName::FromEnvironment([](const char* name) { return std::getenv(name); });
}
