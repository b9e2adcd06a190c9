#pragma once

#include "platform/core/Color.h"
#include "platform/core/TextAlign.h"
#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"

class Node;
class Text;

// What the widget builders share. The table's texts are numbers and short labels: a new child
// named name of parent, at position and of size, carrying a text in the bold face.
Text* AddBoldText(Node& parent, const char* name, Vec3 position, Vec2 size, int fontSize,
                  TextAlign alignment, Color color);
