#include "texts/TextLang.h"

#include "platform/core/CloneMap.h"
#include "platform/core/Node.h"
#include "platform/core/Text.h"
#include "texts/Language.h"

std::string TextLang::TranslateText(std::string_view str, std::int32_t id) {
  // Walk the parts left to right; k counts them. The first separator's position decides the
  // fallback: a text with no separator, or one that begins with it, has no first part to give.
  std::ptrdiff_t first = -1;
  std::size_t start = 0;
  std::int32_t k = 0;
  while (true) {
    const std::size_t p = str.find('|', start);
    if (first < 0) first = p == std::string_view::npos ? -1 : static_cast<std::ptrdiff_t>(p);
    if (k == id) {
      return std::string(p == std::string_view::npos ? str.substr(start)
                                                     : str.substr(start, p - start));
    }
    ++k;
    if (k > id || p == std::string_view::npos) break;  // k > id: a negative id
    start = p + 1;
  }
  if (first >= 1) return std::string(str.substr(0, static_cast<std::size_t>(first)));
  return std::string(str);
}

void TextLang::TranslateText(Text& textRef, std::int32_t id) {
  textRef.text = TranslateText(textRef.text, id);
}

void TextLang::Refresh() {
  text = Owner()->GetComponent<Text>();
  TranslateText(*text, Language::GetLanguageId());
}

void TextLang::Start() {
  Refresh();
}

void TextLang::Remap(const CloneMap& map) {
  map.Remap(text);
}
