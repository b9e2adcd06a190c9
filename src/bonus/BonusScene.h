#pragma once

#include <cstdint>

#include "platform/core/Vec3.h"

class Bonus1;
class KeyMap;
class Node;
class ResourceLoader;
class TextMetrics;

// The bonus game's place in the table scene: a node "bonus1" under parent carrying the Bonus1,
// and below it the panel it opens over the table (Bonus1.bonus), hidden from the scene's start:
//   panel            "bonus_panel", catches the pointer so nothing under it is pressed
//     0 title        "PICK A DOOR" in the device language
//     1 frames       four "door_open" frames, seen once the doors have gone
//     2 buttons      Bonus1.buttons: four "door" buttons, door k calls OnBonusClick(k)
//     3 animals      Bonus1.animals: four animal images, one over each door
//     4 prize        Bonus1.prize: four amounts, one over each door
// The panel covers the cards and the big display and leaves the ball holder on the right and
// the button panel along the bottom in sight.
struct BonusScene {
  static constexpr Vec3 panelPosition{-150, 40, 0};  // table layout units
  static constexpr float doorSpacing = 360;          // between door centres
  static constexpr float doorY = -60;                // door centres, in the panel

  // metrics: what the title is fitted to its plate with (none: it stays at full size);
  // animalSeed seeds the animals' own random source; keyHints: the line under the doors names
  // their keys too (else it asks for a tap).
  static Bonus1* Build(Node& parent, ResourceLoader& sprites, TextMetrics* metrics,
                       std::uint64_t animalSeed, bool keyHints = true);
  // Keys 1 to 4 press doors 0 to 3, as a click would: only while the door is live and
  // interactable.
  static void BindDoorKeys(KeyMap& keys, const Bonus1& bonus1);
};
