#pragma once

#include <functional>
#include <memory>

#include "platform/core/Behaviour.h"

class Button;
class Image;
class Text;

// The look of a panel button: its face and label at 40% opacity while the button is not
// interactable, full otherwise. The table only switches the buttons; this follows them.
class PanelButtonLook final : public Behaviour {
 public:
  PanelButtonLook(Button* button, Image* face, Text* label);

  // When given, the button also looks unavailable while this is false: for a button that stays
  // pressable but whose handler refuses at times (the table cannot be left during a drop).
  std::function<bool()> available;

  void Update(float dt) override;
  std::unique_ptr<Component> Copy() const override {
    return std::make_unique<PanelButtonLook>(*this);
  }
  void Remap(const CloneMap& map) override;

 private:
  Button* button;
  Image* face;
  Text* label;  // may be null
};
