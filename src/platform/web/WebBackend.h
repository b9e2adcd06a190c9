#pragma once

#include <memory>

#include "base/LogSink.h"
#include "platform/core/Backend.h"
#include "platform/services/SystemClock.h"
#include "platform/web/WebAudio.h"
#include "platform/web/WebEvents.h"
#include "platform/web/WebLanguage.h"
#include "platform/web/WebRenderer.h"
#include "platform/web/WebSprites.h"
#include "platform/web/WebText.h"
#include "platform/web/WebUrlOpener.h"

// The browser backend: the page's canvas with its 2D context, the packed sprites drawn by the
// browser, DejaVu Sans as a web font, Web Audio, touch and mouse, the page's language, the clocks
// and the URL opener. The JavaScript half (WebHost.js) must have set up the page first.
class WebBackend final : public Screen, public FrameClock {
 public:
  // assets: the packed assets' folder in the program's file system ("/assets").
  WebBackend(const std::string& assets, LogSink& log);

  // The services for the App; ads is left null for the composition root to fill.
  Backend Services();

  PixelSize Size() const override { return events.Size(); }
  double Seconds() override;  // the page's monotonic clock

  WebSprites& Sprites() { return sprites; }
  WebRenderer& Draw() { return renderer; }
  WebEvents& Events() { return events; }

 private:
  LogSink& log;
  SystemClock clock;
  WebSprites sprites;
  WebText text;
  WebRenderer renderer{sprites};
  WebAudio audio;
  WebEvents events;
  WebLanguage language;
  WebUrlOpener urls;
};
