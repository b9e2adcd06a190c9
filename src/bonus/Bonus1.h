#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "bonus/BonusHost.h"
#include "engine/SlotConf.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Sequence.h"
#include "platform/services/PcgRandom.h"

class AudioCtrl;
class Image;
class Node;
class ResourcesCtrl;
class Slot;
class Text;

// The pick-a-door bonus game, laid over the table for each card that completed its border, one
// card after the other. Four doors carry animals; a pick reveals the four amounts the engine
// drew, the picked one grows, sounds and blinks, and the panel closes. The animals are shuffled
// with a random source of their own, so what the engine deals never depends on them.
class Bonus1 final : public Behaviour {
 public:
  explicit Bonus1(std::uint64_t animalSeed = 1);
  Bonus1(const Bonus1& other) = default;

  // --- Filled in the scene
  Node* bonus = nullptr;    // the whole panel
  Node* buttons = nullptr;  // the four door buttons
  Node* animals = nullptr;  // children 0 to 3 carry the animals' images
  Node* prize = nullptr;    // children 0 to 3 carry the amounts' texts
  Text* txtCard = nullptr;  // whose pick it is: "CARD N" in the device language (may be absent)

  bool isInBonus = false;  // a bonus game is on screen

  // Opens the bonus game for the lowest card with a pick pending.
  void Show(Slot& sl, ResourcesCtrl& res, AudioCtrl& aud, BonusHost& host);
  void OnBonusClick(std::int32_t pos);  // the doors, 0 to 3

  void Start() override;
  void Update(float dt) override;
  std::unique_ptr<Component> Copy() const override { return std::make_unique<Bonus1>(*this); }
  void Remap(const CloneMap& map) override;

 private:
  void GetElements();
  Sequence BonusPrizing();

  std::array<Text*, SlotConf::DoorCount> prizeList{};
  std::array<Image*, SlotConf::DoorCount> animalList{};
  Slot* slot = nullptr;
  ResourcesCtrl* resources = nullptr;
  AudioCtrl* audioCtrl = nullptr;
  std::int32_t bonusCard = -1;
  BonusHost* gameCtrl = nullptr;
  std::array<std::int32_t, SlotConf::DoorCount>
      animalId{};  // per door: its animal's main frame in the catalogue
  bool initied = false;
  float uptTimer = 0;
  std::int32_t frameCount = 10;
  std::int32_t selectedPos = -1;

  PcgRandom animalRandom;  // the animals' shuffle only; never the engine's
};
