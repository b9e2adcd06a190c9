#pragma once

#include <string>

#include "platform/core/Backend.h"

// The language the browser asks pages for: the first of navigator.languages that names one
// ("pt-BR" gives "pt"), else navigator.language.
class WebLanguage final : public LanguageSource {
 public:
  std::string Language() override;
};
