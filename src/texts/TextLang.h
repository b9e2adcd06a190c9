#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"

class Text;

// Three-language texts, ENGLISH|PORTUGUESE|SPANISH: part k is the text for language id k. As a
// scene object beside a text widget it translates that widget's own text once, when the scene
// starts, so that the scene's static labels are written in all three languages too.
class TextLang final : public Behaviour {
 public:
  // The part of str for language id; a missing part gives the first (English) one, and a text
  // with no separator, or one that begins with it, is returned whole.
  static std::string TranslateText(std::string_view str, std::int32_t id);
  // Replaces the widget's text by its part for language id.
  static void TranslateText(Text& textRef, std::int32_t id);

  // Finds the text widget on this node and translates it for the device language.
  void Refresh();

  void Start() override;
  bool PreparesLook() const override { return true; }
  std::unique_ptr<Component> Copy() const override { return std::make_unique<TextLang>(*this); }
  void Remap(const CloneMap& map) override;

 private:
  Text* text = nullptr;
};
