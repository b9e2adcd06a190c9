#pragma once

#include <string>
#include <string_view>

// The only addresses a URL opener accepts: http:// or https:// followed by a host, and no
// character that a browser or launcher could take for something else (spaces, controls, quotes).
inline bool IsWebAddress(std::string_view url) {
  std::string_view rest;
  if (url.starts_with("https://"))
    rest = url.substr(8);
  else if (url.starts_with("http://"))
    rest = url.substr(7);
  else
    return false;
  if (rest.empty() || rest.front() == '/') return false;
  for (const char ch : url) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte <= 0x20 || byte == 0x7F || ch == '"' || ch == '\'' || ch == '\\' || ch == '`')
      return false;
  }
  return true;
}

// For the log: the address as given, cut short and with control characters shown as '?'.
inline std::string PrintableAddress(std::string_view url) {
  std::string out(url.substr(0, 120));
  for (char& c : out) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  return url.size() > 120 ? out + "..." : out;
}
