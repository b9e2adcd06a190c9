#pragma once

#include <string>
#include <string_view>

// text as it may safely reach a terminal: control characters (newlines too, so a line stays
// one line), DEL, the C1 controls and bytes that are not valid UTF-8 are written as \xHH; the
// rest, printable UTF-8, is kept. For every text that carries bytes from a file or an option.
std::string Printable(std::string_view text);
