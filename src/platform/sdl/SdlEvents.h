#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/Backend.h"

struct SDL_Window;
struct SDL_Renderer;

// SDL's events as the game's: mouse and the first finger as the pointer (in drawable pixels),
// keys through one table, quit and resize. F11 and Alt+Enter toggle full screen here, at the
// edge, and are not passed on.
class SdlEvents final : public EventSource {
 public:
  SdlEvents(SDL_Window* window, SDL_Renderer* renderer);

  bool Poll(InputEvent& event) override;
  void ToggleFullScreen();

  std::function<void()> onTexturesLost;  // the renderer's textures are gone (device reset)

 private:
  Vec2 WindowToPixels(float x, float y) const;
  bool Translate(const union SDL_Event& e, InputEvent& out);

  SDL_Window* window;
  SDL_Renderer* renderer;
  std::int64_t finger = -1;  // the touch that acts as the pointer, -1 when none
};
