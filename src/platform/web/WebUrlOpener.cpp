#include "platform/web/WebUrlOpener.h"

#include <emscripten/emscripten.h>

#include <string>

#include "platform/core/WebAddress.h"

// clang-format off
// The new tab gets no handle on the game's page (noopener), so window.open answers nothing useful.
EM_JS(void, BcOpenUrl, (const char* url, int length), {
  window.open(UTF8ToString(url, length), "_blank", "noopener,noreferrer");
});
// clang-format on

bool WebUrlOpener::Open(std::string_view url) {
  if (!IsWebAddress(url)) {
    log.Line("url: refused \"" + PrintableAddress(url) +
             "\": only http and https addresses are opened");
    return false;
  }
  BcOpenUrl(url.data(), static_cast<int>(url.size()));
  return true;
}
