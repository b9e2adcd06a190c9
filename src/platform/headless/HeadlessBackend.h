#pragma once

#include <functional>

#include "platform/core/App.h"
#include "platform/core/Backend.h"
#include "platform/headless/HeadlessAds.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessEvents.h"
#include "platform/headless/HeadlessFrameClock.h"
#include "platform/headless/HeadlessLanguage.h"
#include "platform/headless/HeadlessRenderer.h"
#include "platform/headless/HeadlessResources.h"
#include "platform/headless/HeadlessScreen.h"
#include "platform/headless/HeadlessTextMetrics.h"
#include "platform/headless/HeadlessUrlOpener.h"
#include "platform/services/CapturedLog.h"
#include "platform/services/ManualClock.h"

// The test backend: every service of Backend.h, no window and no sound device. What would be
// drawn and played is kept for the test to read; time moves only when the test steps it, and the
// wall clock only when the test sets or advances it.
//
// A scene test builds the real scene on Services(), then plays the player's part frame by frame:
//   backend.Tap(app, *button);             // press and release on a node, for the next frame
//   backend.events.KeyDown(Key::Space);    // a key
//   backend.Step(app, 1.0f / 60, 30);      // half a second of frames
//   backend.renderer.Images("ball01");     // what the last frame drew
//   backend.audio.PlayCount("sndPay");     // what was played
//
// The game itself runs on it too (bingo-cascade --headless): its lines then go to the program's
// log instead of being kept, the audio keeps only what is sounding and the URL opener only the
// last address, so that a run of any length keeps nothing it does not need.
class HeadlessBackend {
  // First, so that the services below are made with it.
  LogSink* out = nullptr;  // null: the lines are kept in log
  LogSink& Out() { return out ? *out : log; }

 public:
  HeadlessBackend() = default;
  explicit HeadlessBackend(LogSink& lines) : out(&lines) {
    audio.KeepEnded(false);
    urls.KeepEach(false);
  }
  HeadlessBackend(const HeadlessBackend&) = delete;
  HeadlessBackend& operator=(const HeadlessBackend&) = delete;

  Backend Services();                             // pointers to the members below
  void Step(App& app, float dt, int frames = 1);  // frames of dt seconds, audio time with them
  // Frames of dt seconds until seconds have passed (the last frame shorter when it must be).
  void StepFor(App& app, float seconds, float dt = 1.0f / 60);
  // Frames of dt seconds until done() holds after one, for at most maxSeconds; false if it never
  // held.
  bool StepUntil(App& app, const std::function<bool()>& done, float maxSeconds,
                 float dt = 1.0f / 60);

  // The pointer on a node, at a point of its own layout space (its centre by default), placed on
  // the screen as the scene is now; each is queued for the next frame. A button fires on a
  // release over the node the press began on.
  void Press(App& app, const Node& node, Vec2 local = {});
  void Release(App& app, const Node& node, Vec2 local = {});
  void Tap(App& app, const Node& node, Vec2 local = {});  // press and release, one frame
  // The window takes a new size: the screen reports it and the next frame sees the resize.
  void Resize(int width, int height);

  CapturedLog log;  // every line, unless the backend was given a log of its own
  ManualClock clock;
  HeadlessRenderer renderer;
  HeadlessResources resources{Out()};
  HeadlessTextMetrics text;
  HeadlessAudio audio{Out()};
  HeadlessEvents events;
  HeadlessScreen screen;
  HeadlessLanguage language;
  HeadlessFrameClock frameClock;
  HeadlessUrlOpener urls;
  HeadlessAds ads;
};
