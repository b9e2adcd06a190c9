#pragma once

#include "texts/Language.h"

// Makes a language service the one Language asks, for as long as it lives, then puts back the
// one that was there: for main() and for tests, which must leave no service behind.
class LanguageSourceScope {
 public:
  explicit LanguageSourceScope(LanguageSource& source) : previous(Language::SetSource(&source)) {}
  ~LanguageSourceScope() { Language::SetSource(previous); }
  LanguageSourceScope(const LanguageSourceScope&) = delete;
  LanguageSourceScope& operator=(const LanguageSourceScope&) = delete;

 private:
  LanguageSource* previous;
};
