/*
 * Gathers the browser services into one Backend and reads the page's language and clock. Besides
 * the caller's log, Services hands out pointers to this object and its members, so the WebBackend
 * must outlive their use.
 */
#include "platform/web/WebBackend.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

#include "platform/web/WebLanguage.h"

// clang-format off
EM_JS(char*, BcLanguage, (), { return BcHost.newString(BcHost.language()); });
// clang-format on

std::string WebLanguage::Language() {
  char* code = BcLanguage();
  std::string out = code ? code : "";
  // The string from the page is ours to free once copied; free accepts null.
  std::free(code);
  return out;
}

WebBackend::WebBackend(const std::string& assets, LogSink& logSink)
    : log(logSink), sprites(assets + "/sprites", logSink), audio(logSink), urls(logSink) {}

Backend WebBackend::Services() {
  Backend b;
  b.renderer = &renderer;
  b.resources = &sprites;
  b.text = &text;
  b.audio = &audio;
  b.events = &events;
  b.screen = this;
  b.language = &language;
  b.clock = &clock;
  b.frameClock = this;
  b.urls = &urls;
  b.log = &log;
  return b;
}

double WebBackend::Seconds() {
  // emscripten_get_now counts milliseconds: 1500 becomes 1.5.
  return emscripten_get_now() / 1000.0;
}
