/*
 * Writes one alpha into the face and the label on each update, chosen from the button's
 * interactable flag and the optional available check.
 */
#include "ui/PanelButtonLook.h"

#include "platform/core/Button.h"
#include "platform/core/CloneMap.h"
#include "platform/core/Image.h"
#include "platform/core/Text.h"

namespace {
constexpr float disabledAlpha = 0.4f;
}

PanelButtonLook::PanelButtonLook(Button* target, Image* faceImage, Text* labelText)
    : button(target), face(faceImage), label(labelText) {}

void PanelButtonLook::Update(float /*dt*/) {
  // An empty available counts as true, and it is not called while the button is not interactable.
  const bool on = button->interactable && (!available || available());
  const float alpha = on ? 1.0f : disabledAlpha;
  face->color.a = alpha;
  if (label != nullptr) label->color.a = alpha;
}

void PanelButtonLook::Remap(const CloneMap& map) {
  button = map.Map(button);
  face = map.Map(face);
  if (label != nullptr) label = map.Map(label);
}
