#pragma once

#include <deque>

#include "platform/core/Backend.h"

struct EmscriptenKeyboardEvent;
struct EmscriptenMouseEvent;
struct EmscriptenTouchEvent;
struct EmscriptenUiEvent;

// Input from the page: touch and the mouse's left button on the canvas as the pointer (one
// finger at a time), keys through one table, and the canvas following the window's size. The
// browser's own handling of a touch (scrolling, zooming, the long-press menu) is turned off on
// the canvas, and the mouse events it makes up after a touch are never seen.
class WebEvents final : public EventSource {
 public:
  WebEvents();
  ~WebEvents() override;
  WebEvents(const WebEvents&) = delete;
  WebEvents& operator=(const WebEvents&) = delete;

  bool Poll(InputEvent& event) override;
  PixelSize Size() const { return size; }
  // Fits the canvas to the window again; a changed size is reported as a resize.
  void Fit();

 private:
  static int OnKey(int type, const EmscriptenKeyboardEvent* e, void* self);
  static int OnMouse(int type, const EmscriptenMouseEvent* e, void* self);
  static int OnTouch(int type, const EmscriptenTouchEvent* e, void* self);
  static int OnResize(int type, const EmscriptenUiEvent* e, void* self);
  Vec2 CanvasPixels(float cssX, float cssY) const;

  std::deque<InputEvent> queue;
  PixelSize size;
  int finger = -1;  // the touch that is the pointer, -1 when none is down
  bool mouseDown = false;
};
