/*
 * Creates a child node, places it and hangs a bold text on it; the string is not set here, so the
 * caller fills it through the returned pointer.
 */
#include "ui/BuilderParts.h"

#include "platform/core/Node.h"
#include "platform/core/Text.h"

Text* AddBoldText(Node& parent, const char* name, Vec3 position, Vec2 size, int fontSize,
                  TextAlign alignment, Color color) {
  Node* node = parent.CreateChild(name);
  node->position = position;
  node->size = size;
  auto* text = node->AddComponent<Text>();
  text->fontSize = fontSize;
  text->bold = true;
  text->alignment = alignment;
  text->color = color;
  return text;
}
