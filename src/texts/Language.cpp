/*
 * Turns the code given by the installed source into a language id, and the id into a decimal mark.
 * The source is one pointer shared by the whole program and not owned here, so it must outlive its
 * use.
 */
#include "texts/Language.h"

#include "platform/core/Backend.h"

namespace {

LanguageSource* languageSource = nullptr;

}  // namespace

LanguageSource* Language::SetSource(LanguageSource* source) {
  LanguageSource* previous = languageSource;
  languageSource = source;
  return previous;
}

LanguageSource* Language::Source() {
  return languageSource;
}

std::int32_t Language::GetLanguageId() {
  if (!languageSource) return english;
  // Portuguese is compared first, then Spanish; the first match decides.
  const std::string code = languageSource->Language();
  // The whole code must match: "pt-BR" would fall through to English.
  if (code == "pt") return portuguese;
  if (code == "es") return spanish;
  return english;
}

std::string Language::GetDecimalChar() {
  const std::int32_t id = GetLanguageId();
  return id == portuguese || id == spanish ? "," : ".";
}
