/*
 * Turns SDL's queue into game events: Poll pulls raw events and hands them to Translate until one
 * maps to something the game wants, while the rest are handled on the spot or dropped. Mouse and
 * touch positions both end up in the renderer's output pixels, by different routes. The tracked
 * finger is carried over from one call to the next, so a touch's down, moves and up must pass
 * through in order.
 */
#include "platform/sdl/SdlEvents.h"

#include <SDL.h>

#include <array>
#include <utility>

namespace {

// clang-format off
constexpr std::array<std::pair<SDL_Keycode, Key>, 62> keys{{
    {SDLK_ESCAPE, Key::Escape}, {SDLK_RETURN, Key::Enter}, {SDLK_KP_ENTER, Key::Enter},
    {SDLK_SPACE, Key::Space},   {SDLK_BACKSPACE, Key::Backspace}, {SDLK_TAB, Key::Tab},
    {SDLK_UP, Key::Up},         {SDLK_DOWN, Key::Down}, {SDLK_LEFT, Key::Left}, {SDLK_RIGHT, Key::Right},
    {SDLK_PLUS, Key::Plus},     {SDLK_EQUALS, Key::Plus}, {SDLK_KP_PLUS, Key::Plus},
    {SDLK_MINUS, Key::Minus},   {SDLK_KP_MINUS, Key::Minus},
    {SDLK_0, Key::Num0}, {SDLK_1, Key::Num1}, {SDLK_2, Key::Num2}, {SDLK_3, Key::Num3}, {SDLK_4, Key::Num4},
    {SDLK_5, Key::Num5}, {SDLK_6, Key::Num6}, {SDLK_7, Key::Num7}, {SDLK_8, Key::Num8}, {SDLK_9, Key::Num9},
    {SDLK_a, Key::A}, {SDLK_b, Key::B}, {SDLK_c, Key::C}, {SDLK_d, Key::D}, {SDLK_e, Key::E}, {SDLK_f, Key::F},
    {SDLK_g, Key::G}, {SDLK_h, Key::H}, {SDLK_i, Key::I}, {SDLK_j, Key::J}, {SDLK_k, Key::K}, {SDLK_l, Key::L},
    {SDLK_m, Key::M}, {SDLK_n, Key::N}, {SDLK_o, Key::O}, {SDLK_p, Key::P}, {SDLK_q, Key::Q}, {SDLK_r, Key::R},
    {SDLK_s, Key::S}, {SDLK_t, Key::T}, {SDLK_u, Key::U}, {SDLK_v, Key::V}, {SDLK_w, Key::W}, {SDLK_x, Key::X},
    {SDLK_y, Key::Y}, {SDLK_z, Key::Z},
    {SDLK_F1, Key::F1}, {SDLK_F2, Key::F2}, {SDLK_F3, Key::F3}, {SDLK_F4, Key::F4}, {SDLK_F5, Key::F5},
    {SDLK_F6, Key::F6}, {SDLK_F7, Key::F7}, {SDLK_F8, Key::F8}, {SDLK_F9, Key::F9}, {SDLK_F10, Key::F10},
    {SDLK_F12, Key::F12},
}};
// clang-format on

Key ToKey(SDL_Keycode code) {
  for (const auto& [sdl, key] : keys) {
    if (sdl == code) return key;
  }
  return Key::None;
}

}  // namespace

SdlEvents::SdlEvents(SDL_Window* sdlWindow, SDL_Renderer* sdlRenderer)
    : window(sdlWindow), renderer(sdlRenderer) {}

void SdlEvents::ToggleFullScreen() {
  // The desktop flag includes the plain full-screen bit, so this mask test holds for either kind
  // of full screen.
  const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

Vec2 SdlEvents::WindowToPixels(float x, float y) const {
  // Mouse coordinates are in window points; the drawable may have more pixels (high DPI).
  int ww = 0, wh = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window, &ww, &wh);
  SDL_GetRendererOutputSize(renderer, &pw, &ph);
  // A window without a size would divide by zero, so the point goes back unscaled.
  if (ww <= 0 || wh <= 0) return {x, y};
  // With a window 800 wide and an output 1600 wide, x = 100 becomes 100 * 1600 / 800 = 200.
  return {x * static_cast<float>(pw) / static_cast<float>(ww),
          y * static_cast<float>(ph) / static_cast<float>(wh)};
}

bool SdlEvents::Poll(InputEvent& event) {
  SDL_Event e;
  // Skipped events do not end the loop, so false means the queue is empty.
  while (SDL_PollEvent(&e)) {
    if (Translate(e, event)) return true;
  }
  return false;
}

bool SdlEvents::Translate(const SDL_Event& e, InputEvent& out) {
  // Cleared first, so nothing left from an earlier event shows through, even when this one is
  // refused.
  out = InputEvent{};
  switch (e.type) {
    case SDL_QUIT:
      out.type = InputEvent::Type::Quit;
      return true;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      // Runs inside Poll, before the next event is read, so the hook has dropped its textures by
      // the time Poll returns.
      if (onTexturesLost) onTexturesLost();
      return false;
    case SDL_WINDOWEVENT:
      if (e.window.event != SDL_WINDOWEVENT_SIZE_CHANGED) return false;
      out.type = InputEvent::Type::Resize;
      // Asked of the renderer because the event itself carries window points, not pixels.
      SDL_GetRendererOutputSize(renderer, &out.width, &out.height);
      return true;
    case SDL_KEYDOWN: {
      const SDL_Keycode code = e.key.keysym.sym;
      const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
      if (code == SDLK_F11 || (alt && (code == SDLK_RETURN || code == SDLK_KP_ENTER))) {
        // Repeats are swallowed too, but without toggling, or holding the keys would flip the
        // window back and forth.
        if (!e.key.repeat) ToggleFullScreen();
        return false;
      }
      if (e.key.repeat) return false;  // a held key is one press, not a stream of commands
      out.type = InputEvent::Type::KeyDown;
      out.key = ToKey(code);
      // A key outside the table counts as no event, and Poll moves on.
      return out.key != Key::None;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches arrive as finger events; their mouse echoes would press twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
      out.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::PointerDown
                                               : InputEvent::Type::PointerUp;
      out.position = WindowToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      out.type = InputEvent::Type::PointerMove;
      out.position = WindowToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      // The first touch down claims the pointer until it lifts. If 5 goes down and then 6, finger
      // stays 5 and 6 fails the test below.
      if (e.type == SDL_FINGERDOWN && finger < 0) finger = e.tfinger.fingerId;
      if (e.tfinger.fingerId != finger) return false;
      int pw = 0, ph = 0;
      SDL_GetRendererOutputSize(renderer, &pw, &ph);
      // Touch coordinates run from 0 to 1 across the window: 0.5 on an output 1920 wide gives 960.
      out.position = {e.tfinger.x * static_cast<float>(pw), e.tfinger.y * static_cast<float>(ph)};
      out.type = e.type == SDL_FINGERDOWN ? InputEvent::Type::PointerDown
                 : e.type == SDL_FINGERUP ? InputEvent::Type::PointerUp
                                          : InputEvent::Type::PointerMove;
      // A finger still resting on the screen does not take over; the next one to go down does.
      if (e.type == SDL_FINGERUP) finger = -1;
      return true;
    }
    default:
      return false;
  }
}
