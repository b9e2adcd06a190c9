/*
 * Builds the auto-extra setting as a small tree of nodes: a caption, a readout box and two step
 * buttons under one node that carries the HelpCtrl. The controller is added first, so the number's
 * Text can be handed to it and both buttons bound to it as they are made. Positions are centres
 * relative to that node, which stays unplaced here for the caller to move.
 */
#include "help/HelpCtrlBuilder.h"

#include "help/HelpCtrl.h"
#include "platform/core/Backend.h"
#include "platform/core/Button.h"
#include "platform/core/Image.h"
#include "platform/core/Node.h"
#include "platform/core/Shadow.h"
#include "platform/core/Text.h"
#include "texts/TextLang.h"
#include "ui/ScreenLook.h"

namespace {

constexpr Vec2 settingSize{760, 240};
constexpr Vec2 boxSize{300, 110};
constexpr Vec2 buttonSize{120, 100};
constexpr float rowY = -50;                                       // the box and its buttons
// 150 + 24 + 60 = 234: the box ends 150 from the middle and the button's near edge stands at 174.
constexpr float buttonX = boxSize.x / 2 + 24 + buttonSize.x / 2;  // 24 units of air to the box
constexpr Color readout = ScreenLook::readoutInk;                 // on the dark box
constexpr Color caption = ScreenLook::brassLight;

Text* Label(Node& node, const char* text, int fontSize, Color color) {
  auto* label = node.AddComponent<Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = color;
  label->bold = true;  // a caption, a number and two signs, as on every other screen
  auto* shadow = node.AddComponent<Shadow>();
  shadow->effectColor = {0, 0, 0, 0.6f};
  shadow->effectDistance = {2, -2};
  return label;
}

// The button comes back unbound, since only the caller knows which direction it steps. The sign
// sits on a child node of the button's own size, apart from the sprite.
Button* StepButton(Node& parent, ResourceLoader& resources, const char* name, float x,
                   const char* sign) {
  Node* node = parent.CreateChild(name);
  node->position = {x, rowY, 0};
  node->size = buttonSize;
  node->AddComponent<Image>()->sprite = resources.LoadSprite("btn_small");
  auto* button = node->AddComponent<Button>();
  Node* face = node->CreateChild("label");
  face->size = buttonSize;
  Label(*face, sign, 56, readout);
  return button;
}

}  // namespace

HelpCtrl* BuildExtraAutoSetting(Node& parent, ResourceLoader& resources, AudioCtrl& audio) {
  Node* node = parent.CreateChild("extraAuto");
  node->size = settingSize;
  auto* help = node->AddComponent<HelpCtrl>();
  help->audioCtrl = &audio;

  Node* title = node->CreateChild("caption");
  title->position = {0, 70, 0};
  title->size = {settingSize.x, 90};
  Label(*title,
        "EXTRA BALLS IN AUTO PLAY\nUP TO BALL|BOLAS EXTRAS NO AUTOMÁTICO\nATÉ A BOLA"
        "|BOLAS EXTRA EN AUTOMÁTICO\nHASTA LA BOLA",
        32, caption);
  title->AddComponent<TextLang>();

  Node* value = node->CreateChild("value");
  value->position = {0, rowY, 0};
  value->size = boxSize;
  value->AddComponent<Image>()->sprite = resources.LoadSprite("panel_box");
  Node* number = value->CreateChild("number");
  number->size = boxSize;
  // Empty until HelpCtrl::Start writes the value, so the starting number is kept in one place.
  help->txtExtraAuto = Label(*number, "", 56, readout);

  StepButton(*node, resources, "down", -buttonX, "−")->Bind(help, &HelpCtrl::OnClickExtra, false);
  StepButton(*node, resources, "up", buttonX, "+")->Bind(help, &HelpCtrl::OnClickExtra, true);
  return help;
}
