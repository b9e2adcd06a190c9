#pragma once

#include <deque>

#include "platform/core/Backend.h"

// Input that a test injects; the next frame's step 1 takes it all, in order.
class HeadlessEvents final : public EventSource {
 public:
  bool Poll(InputEvent& event) override;

  void Push(const InputEvent& event) { queue.push_back(event); }
  void PointerDown(Vec2 pixel) { PushPointer(InputEvent::Type::PointerDown, pixel); }
  void PointerUp(Vec2 pixel) { PushPointer(InputEvent::Type::PointerUp, pixel); }
  void PointerMove(Vec2 pixel) { PushPointer(InputEvent::Type::PointerMove, pixel); }
  void Click(Vec2 pixel) {  // press and release at one point, in one frame
    PointerDown(pixel);
    PointerUp(pixel);
  }
  void KeyDown(Key key);
  void Quit();
  bool Empty() const { return queue.empty(); }

 private:
  void PushPointer(InputEvent::Type type, Vec2 pixel);
  std::deque<InputEvent> queue;
};
