/*
 * Drives an App without a window: the input helpers queue events, and stepping moves the frame and
 * audio clocks, then runs the frame. StepFor and StepUntil both go through Step. Services hands
 * out pointers into this object, so it must outlive whatever uses them.
 */
#include "platform/headless/HeadlessBackend.h"

#include <algorithm>

Backend HeadlessBackend::Services() {
  Backend b;
  b.renderer = &renderer;
  b.resources = &resources;
  b.text = &text;
  b.audio = &audio;
  b.events = &events;
  b.screen = &screen;
  b.language = &language;
  b.clock = &clock;
  b.frameClock = &frameClock;
  b.urls = &urls;
  b.log = &Out();
  b.ads = &ads;
  return b;
}

void HeadlessBackend::Step(App& app, float dt, int frames) {
  for (int i = 0; i < frames; ++i) {
    // Sound plays on in real time, which here is the frame's (capped) time.
    const float played = std::clamp(dt, 0.0f, App::maxFrameTime);
    // Both clocks move first, so the frame already sees the new time; it is given dt itself, not
    // the clamped value.
    frameClock.Advance(played);
    audio.Advance(played);
    app.Frame(dt);
  }
}

void HeadlessBackend::StepFor(App& app, float seconds, float dt) {
  if (!(dt > 0)) return;
  // Counted in whole frames so that rounding never adds a sliver of a frame at the end.
  const auto whole = static_cast<int>(seconds / dt + 1e-4f);
  Step(app, dt, whole);
  // For 0.11 seconds at a dt of 0.05, two whole frames leave a last one of about 0.01.
  const float rest = seconds - static_cast<float>(whole) * dt;
  if (rest > 1e-6f) Step(app, rest);
}

bool HeadlessBackend::StepUntil(App& app, const std::function<bool()>& done, float maxSeconds,
                                float dt) {
  // A dt of zero would never add to passed, and the loop might not end.
  if (!(dt > 0)) return false;
  for (float passed = 0; passed < maxSeconds; passed += dt) {
    Step(app, dt);
    if (done()) return true;
  }
  return false;
}

void HeadlessBackend::Press(App& app, const Node& node, Vec2 local) {
  events.PointerDown(app.ScreenPoint(node, local));
}

void HeadlessBackend::Release(App& app, const Node& node, Vec2 local) {
  events.PointerUp(app.ScreenPoint(node, local));
}

void HeadlessBackend::Tap(App& app, const Node& node, Vec2 local) {
  const Vec2 pixel = app.ScreenPoint(node, local);
  events.PointerDown(pixel);
  events.PointerUp(pixel);
}

void HeadlessBackend::Resize(int width, int height) {
  // Set before the event is queued, so whoever handles it reads the new size.
  screen.Set(width, height);
  InputEvent event;
  event.type = InputEvent::Type::Resize;
  event.width = width;
  event.height = height;
  events.Push(event);
}
