/*
 * Copies text byte by byte or sequence by sequence, escaping whatever must not be shown. Plain
 * ASCII takes the short path, and bytes from 0x80 up must pass the UTF-8 check.
 */
#include "platform/services/Printable.h"

#include <cstdint>

namespace {

// The length of the well-formed UTF-8 sequence at text[at] (2 to 4 bytes), 0 for none.
std::size_t SequenceAt(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  std::uint32_t code = 0;
  // Leads 0xc0 and 0xc1 could only begin overlong forms, and those above 0xf4 would pass U+10FFFF.
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
    code = lead & 0x1fu;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    code = lead & 0x0fu;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    code = lead & 0x07u;
  } else {
    return 0;
  }
  // Checked before the loop reads on, so a sequence cut off at the end is rejected.
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xc0) != 0x80) return 0;
    // Each continuation byte adds six bits: e2 82 ac gives 0x2, 0x82, then 0x20ac.
    code = (code << 6) | (byte(i) & 0x3fu);
  }
  // Overlong forms, surrogates, past U+10FFFF and the C1 controls are no text to show.
  const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
  if (overlong || (code >= 0xd800 && code <= 0xdfff) || code > 0x10ffff ||
      (code >= 0x80 && code <= 0x9f))
    return 0;
  return length;
}

}  // namespace

std::string Printable(std::string_view text) {
  static constexpr char hex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const auto c = static_cast<unsigned char>(text[at]);
    if (c >= 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
      ++at;
      continue;
    }
    if (const std::size_t length = c >= 0x80 ? SequenceAt(text, at) : 0; length > 0) {
      out.append(text.substr(at, length));
      at += length;
      continue;
    }
    // Only one byte is escaped, so a valid character right after a bad byte is still kept.
    out += "\\x";
    out += hex[c >> 4];
    out += hex[c & 0xf];
    ++at;
  }
  return out;
}
