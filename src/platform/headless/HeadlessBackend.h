#pragma once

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
// drawn and played is kept for the test to read; time moves only when the test steps it.
class HeadlessBackend {
 public:
  HeadlessBackend() = default;
  HeadlessBackend(const HeadlessBackend&) = delete;
  HeadlessBackend& operator=(const HeadlessBackend&) = delete;

  Backend Services();                             // pointers to the members below
  void Step(App& app, float dt, int frames = 1);  // frames of dt seconds, audio time with them

  CapturedLog log;
  ManualClock clock;
  HeadlessRenderer renderer;
  HeadlessResources resources{log};
  HeadlessTextMetrics text;
  HeadlessAudio audio{log};
  HeadlessEvents events;
  HeadlessScreen screen;
  HeadlessLanguage language;
  HeadlessFrameClock frameClock;
  HeadlessUrlOpener urls;
  HeadlessAds ads;
};
