#pragma once

#include <string>

#include "platform/core/Backend.h"

// The system language: the chosen one (--lang) when given, else the first of SDL's preferred
// locales, else the environment's (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
class SdlLanguage final : public LanguageSource {
 public:
  explicit SdlLanguage(std::string chosenLanguage = {}) : chosen(std::move(chosenLanguage)) {}
  std::string Language() override;

 private:
  std::string chosen;
};
