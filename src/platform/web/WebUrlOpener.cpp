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

namespace {

// For the log: the address as given, cut short and with control characters shown as '?'.
std::string Printable(std::string_view url) {
  std::string out(url.substr(0, 120));
  for (char& c : out) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  return url.size() > 120 ? out + "..." : out;
}

}  // namespace

bool WebUrlOpener::Open(std::string_view url) {
  if (!IsWebAddress(url)) {
    log.Line("url: refused \"" + Printable(url) + "\": only http and https addresses are opened");
    return false;
  }
  BcOpenUrl(url.data(), static_cast<int>(url.size()));
  return true;
}
