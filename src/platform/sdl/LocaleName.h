#pragma once

#include <functional>
#include <string>
#include <string_view>

// Language codes out of locale names, and the environment's choice of language.
class LocaleName {
 public:
  // "pt_BR.UTF-8" -> "pt", "es-419" -> "es", "EN" -> "en"; "" for "C", "POSIX" or no language.
  static std::string Language(std::string_view locale);
  // The first language named by LANGUAGE (a colon-separated list), LC_ALL, LC_MESSAGES, LANG,
  // in that order; "" when none names one. getenv returns null for an unset variable.
  static std::string FromEnvironment(const std::function<const char*(const char*)>& getenv);
};
