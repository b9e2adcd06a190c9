/*
 * Keeps injected input in one queue: each call appends an event and Poll hands out the oldest, so
 * a press stays ahead of its release. An empty queue leaves event untouched.
 */
#include "platform/headless/HeadlessEvents.h"

bool HeadlessEvents::Poll(InputEvent& event) {
  if (queue.empty()) return false;
  event = queue.front();
  queue.pop_front();
  return true;
}

void HeadlessEvents::PushPointer(InputEvent::Type type, Vec2 pixel) {
  InputEvent event;
  event.type = type;
  event.position = pixel;
  queue.push_back(event);
}

void HeadlessEvents::KeyDown(Key key) {
  InputEvent event;
  event.type = InputEvent::Type::KeyDown;
  event.key = key;
  queue.push_back(event);
}

void HeadlessEvents::Quit() {
  InputEvent event;
  event.type = InputEvent::Type::Quit;
  queue.push_back(event);
}
