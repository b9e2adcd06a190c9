#pragma once

#include <string>
#include <utility>

#include "platform/core/Backend.h"

// The device language, set by the test; English unless set.
class HeadlessLanguage final : public LanguageSource {
 public:
  std::string Language() override { return language; }
  void Set(std::string code) { language = std::move(code); }

 private:
  std::string language = "en";
};
