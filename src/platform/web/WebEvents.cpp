#include "platform/web/WebEvents.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <array>
#include <cstring>
#include <string_view>
#include <utility>

// clang-format off
// The canvas's backing store follows its size on the page times the device's pixel ratio.
EM_JS(void, BcFitCanvas, (int* size), {
  const s = BcHost.fit();
  HEAP32[size >> 2] = s[0];
  HEAP32[(size >> 2) + 1] = s[1];
});
EM_JS(int, BcTouchCancelable, (), { return BcHost.touchCancelable() ? 1 : 0; });
// clang-format on

namespace {

constexpr const char* canvas = "#canvas";

// Keys by KeyboardEvent.code, the key's place on the keyboard whatever its layout. The function
// keys stay the browser's (reload, full screen, the developer tools).
// clang-format off
constexpr std::array<std::pair<std::string_view, Key>, 24> keys{{
    {"Escape", Key::Escape}, {"Enter", Key::Enter}, {"NumpadEnter", Key::Enter},
    {"Space", Key::Space},   {"Backspace", Key::Backspace}, {"Tab", Key::Tab},
    {"ArrowUp", Key::Up},    {"ArrowDown", Key::Down}, {"ArrowLeft", Key::Left},
    {"ArrowRight", Key::Right},
    {"Equal", Key::Plus},    {"NumpadAdd", Key::Plus}, {"Minus", Key::Minus},
    {"NumpadSubtract", Key::Minus},
    {"Numpad0", Key::Num0}, {"Numpad1", Key::Num1}, {"Numpad2", Key::Num2}, {"Numpad3", Key::Num3},
    {"Numpad4", Key::Num4}, {"Numpad5", Key::Num5}, {"Numpad6", Key::Num6}, {"Numpad7", Key::Num7},
    {"Numpad8", Key::Num8}, {"Numpad9", Key::Num9},
}};
// clang-format on

// "KeyA" to "KeyZ", "Digit0" to "Digit9", then the table.
Key ToKey(std::string_view code) {
  if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z')
    return static_cast<Key>(static_cast<int>(Key::A) + (code[3] - 'A'));
  if (code.size() == 6 && code.starts_with("Digit") && code[5] >= '0' && code[5] <= '9')
    return static_cast<Key>(static_cast<int>(Key::Num0) + (code[5] - '0'));
  for (const auto& [name, key] : keys) {
    if (name == code) return key;
  }
  return Key::None;
}

}  // namespace

WebEvents::WebEvents() {
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnKey);
  emscripten_set_mousedown_callback(canvas, this, true, OnMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnMouse);
  emscripten_set_mousemove_callback(canvas, this, true, OnMouse);
  emscripten_set_touchstart_callback(canvas, this, true, OnTouch);
  emscripten_set_touchend_callback(canvas, this, true, OnTouch);
  emscripten_set_touchmove_callback(canvas, this, true, OnTouch);
  emscripten_set_touchcancel_callback(canvas, this, true, OnTouch);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnResize);
  BcFitCanvas(&size.width);
}

WebEvents::~WebEvents() {
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
  emscripten_set_mousedown_callback(canvas, nullptr, true, nullptr);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
  emscripten_set_mousemove_callback(canvas, nullptr, true, nullptr);
  emscripten_set_touchstart_callback(canvas, nullptr, true, nullptr);
  emscripten_set_touchend_callback(canvas, nullptr, true, nullptr);
  emscripten_set_touchmove_callback(canvas, nullptr, true, nullptr);
  emscripten_set_touchcancel_callback(canvas, nullptr, true, nullptr);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
}

bool WebEvents::Poll(InputEvent& event) {
  if (queue.empty()) return false;
  event = queue.front();
  queue.pop_front();
  return true;
}

void WebEvents::Fit() {
  PixelSize now;
  BcFitCanvas(&now.width);
  if (now.width == size.width && now.height == size.height) return;
  size = now;
  InputEvent e;
  e.type = InputEvent::Type::Resize;
  e.width = size.width;
  e.height = size.height;
  queue.push_back(e);
}

Vec2 WebEvents::CanvasPixels(float cssX, float cssY) const {
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size(canvas, &cssWidth, &cssHeight);
  if (cssWidth <= 0 || cssHeight <= 0) return {cssX, cssY};
  return {cssX * static_cast<float>(size.width / cssWidth),
          cssY * static_cast<float>(size.height / cssHeight)};
}

int WebEvents::OnKey(int, const EmscriptenKeyboardEvent* e, void* self) {
  // The browser keeps its own shortcuts (reload, zoom, the developer tools).
  if (e->ctrlKey || e->altKey || e->metaKey) return 0;
  const Key key = ToKey(e->code);
  if (key == Key::None) return 0;
  // A held key is one press, not a stream of commands; its repeats still do nothing else.
  if (e->repeat) return 1;
  InputEvent event;
  event.type = InputEvent::Type::KeyDown;
  event.key = key;
  static_cast<WebEvents*>(self)->queue.push_back(event);
  return 1;
}

int WebEvents::OnMouse(int type, const EmscriptenMouseEvent* e, void* self) {
  auto& events = *static_cast<WebEvents*>(self);
  InputEvent event;
  switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
      if (e->button != 0) return 0;
      events.mouseDown = true;
      event.type = InputEvent::Type::PointerDown;
      break;
    case EMSCRIPTEN_EVENT_MOUSEUP:
      // Released anywhere on the page: the press ends, and off the canvas it hits no button.
      if (e->button != 0 || !events.mouseDown) return 0;
      events.mouseDown = false;
      event.type = InputEvent::Type::PointerUp;
      break;
    default:
      event.type = InputEvent::Type::PointerMove;
      break;
  }
  event.position =
      events.CanvasPixels(static_cast<float>(e->targetX), static_cast<float>(e->targetY));
  events.queue.push_back(event);
  return type == EMSCRIPTEN_EVENT_MOUSEDOWN ? 1 : 0;
}

int WebEvents::OnTouch(int type, const EmscriptenTouchEvent* e, void* self) {
  auto& events = *static_cast<WebEvents*>(self);
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (!t.isChanged) continue;
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART && events.finger < 0)
      events.finger = static_cast<int>(t.identifier);
    if (static_cast<int>(t.identifier) != events.finger) continue;
    InputEvent event;
    event.position =
        events.CanvasPixels(static_cast<float>(t.targetX), static_cast<float>(t.targetY));
    switch (type) {
      case EMSCRIPTEN_EVENT_TOUCHSTART:
        event.type = InputEvent::Type::PointerDown;
        break;
      case EMSCRIPTEN_EVENT_TOUCHMOVE:
        event.type = InputEvent::Type::PointerMove;
        break;
      case EMSCRIPTEN_EVENT_TOUCHCANCEL:
        // A touch the browser took over: released far off every button.
        event.position = {-1e6f, -1e6f};
        [[fallthrough]];
      default:
        event.type = InputEvent::Type::PointerUp;
        events.finger = -1;
        break;
    }
    events.queue.push_back(event);
  }
  // Handled here, so the browser neither scrolls nor zooms, and sends no mouse events after;
  // but an event the browser will not let be cancelled (it is scrolling) is left alone.
  return BcTouchCancelable();
}

int WebEvents::OnResize(int, const EmscriptenUiEvent*, void* self) {
  static_cast<WebEvents*>(self)->Fit();
  return 0;
}
