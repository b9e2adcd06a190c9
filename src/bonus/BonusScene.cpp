/*
 * Builds the node tree of the door-picking panel and ties its doors to number keys. Build creates
 * the nodes and stores the ones that change during play in the Bonus1 it returns, which later
 * fills in sprites and texts and shows or hides the groups. Bonus1 finds its parts by child index,
 * so the order in which children are created here is a contract with it. BindDoorKeys works on the
 * finished tree and so has to come after Build.
 */
#include "bonus/BonusScene.h"

#include <array>
#include <string>

#include "bonus/Bonus1.h"
#include "engine/SlotConf.h"
#include "platform/core/Backend.h"
#include "platform/core/Button.h"
#include "platform/core/Image.h"
#include "platform/core/Key.h"
#include "platform/core/KeyMap.h"
#include "platform/core/Node.h"
#include "platform/core/Outline.h"
#include "platform/core/Text.h"
#include "texts/TextLang.h"
#include "ui/LabelFit.h"
#include "ui/ScreenLook.h"

namespace {

constexpr Vec2 doorSize{300, 420};
constexpr Vec2 animalSize{240, 240};
constexpr float animalY = 40;    // over the upper part of the door
constexpr float amountY = -130;  // over its lower part
using ScreenLook::brassLight;

// The 1.5 is the middle of indices 0 to 3, so doors 360 apart stand at -540, -180, 180 and 540,
// leaving gaps of 60 between them. Another door count would need another middle.
float DoorX(int k) {
  return (static_cast<float>(k) - 1.5f) * BonusScene::doorSpacing;
}

// The panel's texts are larger than the table's: their outline stands a pixel further off.
Text* AddText(Node& node, std::string text, int fontSize, Color color) {
  Text* t = ScreenLook::Label(node, std::move(text), fontSize, color, false, false);
  auto* outline = node.AddComponent<Outline>();
  outline->effectColor = ScreenLook::shadowInk;
  outline->effectDistance = {3, -3};
  return t;
}

}  // namespace

Bonus1* BonusScene::Build(Node& parent, ResourceLoader& sprites, TextMetrics* metrics,
                          std::uint64_t animalSeed, bool keyHints) {
  Node* holder = parent.CreateChild("bonus1");
  auto* bonus1 = holder->AddComponent<Bonus1>(animalSeed);

  Node* panel = holder->CreateChild("panel");
  panel->position = panelPosition;
  panel->size = {1500, 860};
  ScreenLook::Picture(*panel, sprites, "bonus_panel")->raycastTarget = true;
  // The panel is still active when Build returns; Bonus1::Start hides it.
  bonus1->bonus = panel;

  // On the panel's dark plate (700 x 96 at its top), kept inside its rim in every language.
  Node* title = panel->CreateChild("title");
  title->position = {0, 348, 0};
  title->size = {640, 88};
  Text* titleText =
      AddText(*title, "PICK A DOOR|ESCOLHA UMA PORTA|ELIJA UNA PUERTA", 72, brassLight);
  title->AddComponent<TextLang>();
  title->AddComponent<LabelFit>(titleText, metrics);

  Node* frames = panel->CreateChild("frames");
  Node* buttons = panel->CreateChild("buttons");
  Node* animals = panel->CreateChild("animals");
  Node* prize = panel->CreateChild("prize");
  // Bonus1::GetElements takes child k of animals and of prize and reads the Image or Text on that
  // very node, so nothing else may be added ahead of these children or between them.
  for (int k = 0; k < SlotConf::DoorCount; ++k) {
    const float x = DoorX(k);
    Node* frame = frames->CreateChild("frame" + std::to_string(k));
    frame->position = {x, doorY, 0};
    frame->size = doorSize;
    ScreenLook::Picture(*frame, sprites, "door_open");

    Node* door = buttons->CreateChild("door" + std::to_string(k));
    door->position = {x, doorY, 0};
    door->size = doorSize;
    ScreenLook::Picture(*door, sprites, "door");
    door->AddComponent<Button>()->Bind(bonus1, &Bonus1::OnBonusClick, k);

    Node* animal = animals->CreateChild("animal" + std::to_string(k));
    animal->position = {x, doorY + animalY, 0};
    animal->size = animalSize;
    // No sprite yet: Bonus1::Show sets one from its shuffle at each opening.
    animal->AddComponent<Image>();

    Node* amount = prize->CreateChild("amount" + std::to_string(k));
    amount->position = {x, doorY + amountY, 0};
    amount->size = {doorSize.x, 120};
    // Grown to 1.25 at the reveal, four figures still keep inside the door.
    AddText(*amount, "", 64, {1, 0.95f, 0, 1});
  }
  // How to pick, under the doors; it goes with them at the pick.
  Node* hint = buttons->CreateChild("hint");
  // Works out to -60 - 210 - 60 = -330, which is 60 below the doors' lower edge.
  hint->position = {0, doorY - doorSize.y / 2 - 60, 0};
  hint->size = {1300, 50};
  AddText(*hint,
          keyHints ? "CLICK A DOOR OR PRESS 1 TO 4|CLIQUE EM UMA PORTA OU TECLE 1 A 4"
                     "|HAGA CLIC EN UNA PUERTA O PULSE 1 A 4"
                   : "TAP A DOOR|TOQUE EM UMA PORTA|TOQUE UNA PUERTA",
          30, brassLight);
  hint->AddComponent<TextLang>();
  // Whose pick it is, between the title and the doors.
  Node* card = panel->CreateChild("card");
  card->position = {0, 222, 0};
  card->size = {1300, 60};
  // Starts empty and has no TextLang, since Bonus1::Show writes the translated text itself,
  // counting from 1.
  bonus1->txtCard = AddText(*card, "", 44, ScreenLook::readoutInk);
  bonus1->buttons = buttons;
  bonus1->animals = animals;
  bonus1->prize = prize;
  return bonus1;
}

void BonusScene::BindDoorKeys(KeyMap& keys, const Bonus1& bonus1) {
  constexpr std::array<Key, SlotConf::DoorCount> doorKeys = {Key::Num1, Key::Num2, Key::Num3,
                                                             Key::Num4};
  for (std::size_t k = 0; k < doorKeys.size(); ++k) {
    // Child k is door k only because Build adds the hint after the four doors.
    keys.BindButton(doorKeys[k], bonus1.buttons->Child(k)->GetComponent<Button>());
  }
}
