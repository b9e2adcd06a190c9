/*
 * Builds screen widgets out of nodes and components, the larger makers from the smaller ones. Box
 * creates and places a node, Picture and Label hang their components on it, and PictureButton and
 * Readout combine the three. The order of children matters: FitLabel looks for a button's label at
 * child 0, where PictureButton puts it.
 */
#include "ui/ScreenLook.h"

#include <utility>

#include "platform/core/Backend.h"
#include "platform/core/Button.h"
#include "platform/core/Image.h"
#include "platform/core/Node.h"
#include "platform/core/Outline.h"
#include "platform/core/Text.h"
#include "texts/TextLang.h"
#include "ui/LabelFit.h"
#include "ui/PanelButtonLook.h"

namespace ScreenLook {

Node* Box(Node& parent, const char* name, Vec3 position, Vec2 size) {
  Node* node = parent.CreateChild(name);
  node->position = position;
  node->size = size;
  return node;
}

Image* Picture(Node& node, ResourceLoader& sprites, const char* sprite) {
  auto* image = node.AddComponent<Image>();
  image->sprite = sprites.LoadSprite(sprite);
  return image;
}

Text* Label(Node& node, std::string text, int fontSize, Color color, bool translated,
            bool outline) {
  auto* t = node.AddComponent<Text>();
  t->text = std::move(text);
  t->fontSize = fontSize;
  t->color = color;
  t->bold = true;
  if (outline) {
    auto* effect = node.AddComponent<Outline>();
    effect->effectColor = shadowInk;
    effect->effectDistance = {2, -2};
  }
  // TextLang works on the Text beside it and replaces the whole three-language string by one part
  // when it starts.
  if (translated) node.AddComponent<TextLang>();
  return t;
}

Text* Prose(Node& node, std::string text, int fontSize, Color color) {
  // Label sets the bold face, so the face is changed back after the call; the outline comes from
  // its default argument.
  Text* t = Label(node, std::move(text), fontSize, color, true);
  t->bold = false;
  t->wrap = true;
  return t;
}

Button* PictureButton(Node& parent, ResourceLoader& sprites, const char* name, const char* sprite,
                      Vec3 position, Vec2 size, std::string label, int fontSize, bool translated,
                      Vec2 labelOffset, Vec2 labelSize) {
  Node* node = Box(parent, name, position, size);
  Image* face = Picture(*node, sprites, sprite);
  auto* button = node->AddComponent<Button>();
  // A label width of 0 or less stands for "not given": the box is then the button's, less 12 units
  // at each side and 6 above and below, so 300 x 100 gives 276 x 88.
  if (labelSize.x <= 0) labelSize = {size.x - 24, size.y - 12};
  Node* text = Box(*node, "label", {labelOffset.x, labelOffset.y, 0}, labelSize);
  Text* t = Label(*text, std::move(label), fontSize, labelInk, translated);
  node->AddComponent<PanelButtonLook>(button, face, t);
  return button;
}

// The fit goes on the label's own node, so shrinking a long text leaves the button's picture at
// its size. Child 0 must carry a Text.
void FitLabel(Button* button, TextMetrics* metrics) {
  Node* label = button->Owner()->Child(0);
  if (label == nullptr || metrics == nullptr) return;
  label->AddComponent<LabelFit>(label->GetComponent<Text>(), metrics);
}

Text* Readout(Node& parent, ResourceLoader& sprites, const char* name, Vec3 position, float width,
              const char* caption) {
  constexpr float boxHeight = 100;
  constexpr float captionHeight = 36;
  Node* box = Box(parent, name, position, {width, boxHeight});
  Picture(*box, sprites, "panel_box");
  Text* value = Label(*box, "", 56, readoutInk, false);
  // The strip's centre lies 50 + 18 = 68 units above the box's centre, so its lower edge meets the
  // box's top edge.
  Node* strip =
      Box(*box, "caption", {0, boxHeight / 2 + captionHeight / 2, 0}, {width, captionHeight});
  Picture(*strip, sprites, "caption_box");
  Label(*strip, caption, 24, brass, true);
  return value;
}

}  // namespace ScreenLook
