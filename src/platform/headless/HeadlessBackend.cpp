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
  b.log = &log;
  b.ads = &ads;
  return b;
}

void HeadlessBackend::Step(App& app, float dt, int frames) {
  for (int i = 0; i < frames; ++i) {
    // Sound plays on in real time, which here is the frame's (capped) time.
    const float played = std::clamp(dt, 0.0f, App::maxFrameTime);
    frameClock.Advance(played);
    audio.Advance(played);
    app.Frame(dt);
  }
}
