#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/core/App.h"
#include "platform/core/Text.h"
#include "platform/headless/HeadlessBackend.h"
#include "texts/Language.h"
#include "texts/LanguageSourceScope.h"
#include "texts/TextLang.h"

namespace {

struct PartCase {
  const char* text;
  std::int32_t id;
  const char* shown;
};

// clang-format off
constexpr PartCase parts[] = {
    {"A|B|C",   0, "A"},   {"A|B|C",   1, "B"},   {"A|B|C",   2, "C"},
    // a missing part falls back to the first
    {"A|B",     1, "B"},   {"A|B",     2, "A"},
    {"NO VIDEO\nAVAILABLE|NO HAY VÍDEO\nDISPONIBLE", 1, "NO HAY VÍDEO\nDISPONIBLE"},
    {"NO VIDEO\nAVAILABLE|NO HAY VÍDEO\nDISPONIBLE", 2, "NO VIDEO\nAVAILABLE"},
    // no separator: the text itself for every id
    {"BONUS",   0, "BONUS"}, {"BONUS",  2, "BONUS"}, {"BONUS",  -1, "BONUS"}, {"", 1, ""},
    // an empty middle part is shown as empty
    {"A||C",    1, ""},    {"A||C",    2, "C"},
    // a fourth part is never shown to a language, but is reachable by its index
    {"A|B|C|D", 2, "C"},   {"A|B|C|D", 3, "D"},   {"A|B|C|D", 4, "A"},
    // a text beginning with the separator has no first part to fall back on
    {"|B|C",    0, ""},    {"|B|C",    1, "B"},   {"|B|C",    2, "C"},
    {"|B|C",    3, "|B|C"}, {"|B|C",  -1, "|B|C"},
    // ids out of range
    {"A|B|C",   3, "A"},   {"A|B|C",  -1, "A"},   {"A|B|C", -7, "A"},
    {"A|",      1, ""},    {"A|",      2, "A"},
};
// clang-format on

TEST(TextLang, PicksThePartOfTheLanguageAndFallsBackToTheFirst) {
  for (const PartCase& c : parts) {
    EXPECT_EQ(TextLang::TranslateText(c.text, c.id), c.shown)
        << '"' << c.text << "\" for id " << c.id;
  }
}

TEST(TextLang, TranslatingTwiceChangesNothingMore) {
  for (std::int32_t id = 0; id < 3; ++id) {
    const std::string once = TextLang::TranslateText("BET|APOSTA|APUESTA", id);
    EXPECT_EQ(TextLang::TranslateText(once, (id + 1) % 3), once);
  }
}

// The device's language is asked at every call: a change shows in the next lookup.
TEST(Language, FollowsTheDeviceLanguageAtEveryCall) {
  HeadlessBackend backend;
  LanguageSourceScope scope(backend.language);
  const struct {
    const char* code;
    std::int32_t id;
    const char* decimal;
  } cases[] = {{"pt", 1, ","}, {"es", 2, ","}, {"en", 0, "."},
               {"fr", 0, "."}, {"", 0, "."},   {"pt", 1, ","}};
  for (const auto& c : cases) {
    backend.language.Set(c.code);
    EXPECT_EQ(Language::GetLanguageId(), c.id) << c.code;
    EXPECT_EQ(Language::GetDecimalChar(), c.decimal) << c.code;
  }
}

TEST(Language, IsEnglishWithNoLanguageService) {
  HeadlessBackend backend;
  {
    LanguageSourceScope scope(backend.language);
    backend.language.Set("es");
    EXPECT_EQ(Language::GetLanguageId(), 2);
  }
  EXPECT_EQ(Language::Source(), nullptr);
  EXPECT_EQ(Language::GetLanguageId(), 0);
}

// A scene label translates itself once, when the scene starts; a later change of language does
// not reach it.
TEST(TextLang, TranslatesItsLabelOnceWhenTheSceneStarts) {
  HeadlessBackend backend;
  LanguageSourceScope scope(backend.language);
  backend.language.Set("pt");
  App app(backend.Services());
  Node* label = app.Root().CreateChild("label");
  auto* text = label->AddComponent<Text>();
  text->text = "OPEN\nCARDS|ABRIR\nCARTELAS|ABRIR\nCARTON";
  label->AddComponent<TextLang>();
  Node* hidden = app.Root().CreateChild("hidden");
  hidden->SetActive(false);
  hidden->AddComponent<Text>()->text = "CREDITS|CRÉDITOS|CREDITOS";
  hidden->AddComponent<TextLang>();

  EXPECT_EQ(text->text, "OPEN\nCARDS|ABRIR\nCARTELAS|ABRIR\nCARTON");  // nothing before Start
  backend.Step(app, 1.0f / 60);
  EXPECT_EQ(text->text, "ABRIR\nCARTELAS");
  backend.language.Set("es");
  backend.Step(app, 1.0f / 60, 3);
  EXPECT_EQ(text->text, "ABRIR\nCARTELAS");

  // A label shown later starts then, in the language of that moment.
  hidden->SetActive(true);
  backend.Step(app, 1.0f / 60);
  EXPECT_EQ(hidden->GetComponent<Text>()->text, "CREDITOS");
}

}  // namespace
