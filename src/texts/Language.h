#pragma once

#include <cstdint>
#include <string>

class LanguageSource;

// The language id of the device: 0 English, 1 Portuguese, 2 Spanish. English is the default for
// every other language and the fallback of every text lookup.
class Language {
 public:
  static constexpr std::int32_t english = 0;
  static constexpr std::int32_t portuguese = 1;
  static constexpr std::int32_t spanish = 2;

  // The platform's language service, asked at every call so that a change of the device language
  // shows in the next label built. Set once by whoever builds the app (main, or a test, which puts
  // back what was there); with none set the language is English.
  // Returns the source it replaces.
  static LanguageSource* SetSource(LanguageSource* source);
  static LanguageSource* Source();

  // 1 for a Portuguese device, 2 for a Spanish one, 0 for any other.
  static std::int32_t GetLanguageId();
  // The decimal mark of the language: "," for Portuguese and Spanish, "." otherwise.
  static std::string GetDecimalChar();
};
