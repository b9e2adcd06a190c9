/*
 * Sends a line to the browser's console by pointer and length, needing no terminator.
 */
#include "platform/web/WebLog.h"

#include <emscripten/emscripten.h>

// clang-format off
EM_JS(void, BcLogLine, (const char* text, int length), {
  console.log(UTF8ToString(text, length));
});
// clang-format on

void WebLog::Line(std::string_view line) {
  BcLogLine(line.data(), static_cast<int>(line.size()));
}
