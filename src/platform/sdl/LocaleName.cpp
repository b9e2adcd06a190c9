/*
 * Reduces locale names to bare lowercase language codes, and walks the environment's variables
 * until one yields a code.
 */
#include "platform/sdl/LocaleName.h"

#include <cctype>

std::string LocaleName::Language(std::string_view locale) {
  std::string code;
  for (char c : locale) {
    if (c == '_' || c == '-' || c == '.' || c == '@') break;
    // A digit or other non-letter before the first separator rejects the whole name.
    if (!std::isalpha(static_cast<unsigned char>(c))) return {};
    code.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  if (code.size() < 2 || code.size() > 3 || code == "c" || code == "posix") return {};
  return code;
}

std::string LocaleName::FromEnvironment(const std::function<const char*(const char*)>& getenv) {
  if (const char* list = getenv("LANGUAGE")) {
    std::string_view rest(list);
    while (!rest.empty()) {
      const std::size_t colon = rest.find(':');
      // An entry without a language is skipped: "C:de_DE" gives "de".
      if (std::string code = Language(rest.substr(0, colon)); !code.empty()) return code;
      if (colon == std::string_view::npos) break;
      rest.remove_prefix(colon + 1);
    }
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const char* value = getenv(name)) {
      // An empty or "C" value does not end the search: LC_ALL=C with LANG=de_DE still gives "de".
      if (std::string code = Language(value); !code.empty()) return code;
    }
  }
  return {};
}
