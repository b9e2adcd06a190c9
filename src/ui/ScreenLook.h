#pragma once

#include <string>

#include "platform/ads/LocalAdsLook.h"
#include "platform/core/Color.h"
#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"

class Button;
class Image;
class Node;
class ResourceLoader;
class Text;
class TextMetrics;

// The small makers and the colours that the menu, help and credit screens share, so that the
// screens look like one game with the table. Layout units of the 1920 x 1080 work area, origin at
// the centre, y up; the bottom 90 units stay free for the banner.
namespace ScreenLook {

inline constexpr float air = 24;          // between boxes
inline constexpr float bannerTop = -450;  // nothing of a screen but its background below this

inline constexpr Color readoutInk{1, 0xe9 / 255.0f, 0xa8 / 255.0f, 1};  // numbers on dark boxes
inline constexpr Color brass{0xc9 / 255.0f, 0xa2 / 255.0f, 0x4a / 255.0f, 1};
inline constexpr Color brassLight{0xf3 / 255.0f, 0xd9 / 255.0f, 0x8b / 255.0f, 1};
inline constexpr Color cream{0xff / 255.0f, 0xf8 / 255.0f, 0xe7 / 255.0f, 1};
inline constexpr Color labelInk{1, 1, 1, 1};
inline constexpr Color keyInk{0.12f, 0.08f, 0.06f, 1};     // letters on a key cap
inline constexpr Color shadowInk{0.1f, 0.1f, 0.1f, 0.7f};  // the outline around a label

// The advertisements' stand-in, handed to it by the program: it draws in the game's colours
// without knowing the game.
inline constexpr LocalAdsLook adStandIn{
    .bannerFill = {0.08f, 0.2f, 0.26f, 1},
    .bannerInk = {0.85f, 0.95f, 1, 1},
    .screenFill = {0.05f, 0.07f, 0.12f, 0.96f},
    .titleInk = labelInk,
    .countdownInk = {1, 0.85f, 0.3f, 1},
    .closeFill = {0.85f, 0.2f, 0.2f, 1},
    .closeInk = labelInk,
    .shadowInk = {0, 0, 0, 0.6f},
};

Node* Box(Node& parent, const char* name, Vec3 position, Vec2 size);
Image* Picture(Node& node, ResourceLoader& sprites, const char* sprite);
// A title, a caption, a number or a button's label: in the bold face, with the game's outline
// unless outline is false; translated when the scene starts if it is a three-language text
// (translated true).
Text* Label(Node& node, std::string text, int fontSize, Color color, bool translated,
            bool outline = true);
// Running text (the help's explanations, notes): the regular face, outlined, wrapped to the
// node's width, always a three-language text.
Text* Prose(Node& node, std::string text, int fontSize, Color color);
// A button with its picture and a label on child 0, faded while it is not interactable.
// labelBox is the label's box in the button (its centre offset and size).
Button* PictureButton(Node& parent, ResourceLoader& sprites, const char* name, const char* sprite,
                      Vec3 position, Vec2 size, std::string label, int fontSize, bool translated,
                      Vec2 labelOffset = {}, Vec2 labelSize = {});
// Keeps the button's label inside its box in every language: a longer text shrinks to fit
// (LabelFit). Nothing without metrics.
void FitLabel(Button* button, TextMetrics* metrics);
// A readout: the value box (panel_box) with its caption strip on top; returns the value's text.
Text* Readout(Node& parent, ResourceLoader& sprites, const char* name, Vec3 position, float width,
              const char* caption);

}  // namespace ScreenLook
