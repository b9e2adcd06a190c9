#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/SlotConf.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"

class Node;
class Slot;
class Text;

// The mini prize table beside the cards: what each of the five prizes pays at the current bet,
// in prize-id order, the won ones highlighted: blinking while the balls drop, steady once the
// hand is over. The pattern pictures beside the values belong to the scene.
class MiniCtrl final : public Behaviour {
 public:
  static constexpr float tickPeriod = 0.4f;  // seconds between two highlight ticks

  Node* valuesHolder = nullptr;  // set in the scene: children 0 to 4 carry the value texts
  std::array<Text*, SlotConf::PrizeIdCount> valueList{};
  Slot* slot = nullptr;  // read for the bet
  float goodTime = 0;    // seconds since the last highlight tick
  bool miniOn = false;   // highlight phase: colorOn when true, colorOff when false
  bool stayOn = false;   // steady highlight
  Color colorDefault{1, 1, 1, 1};
  Color colorOn{1, 1, 0, 1};
  Color colorOff{1, 0.9f, 0, 1};
  std::uint32_t prizeMask = 0;  // bit i: prize id i is highlighted

  void Init(Slot& _slot);  // remembers the engine, finds the value texts
  void UpdateBet();        // clears the highlight and writes the values for the current bet
  void SetGood(std::uint32_t _prizeMask) { prizeMask = _prizeMask; }
  void ClearGood();  // nothing highlighted, every value in colorDefault
  void SetStayOn(bool stay) { stayOn = stay; }

  void Update(float dt) override;  // the highlight tick

  std::unique_ptr<Component> Copy() const override { return std::make_unique<MiniCtrl>(*this); }
  void Remap(const CloneMap& map) override;

 private:
  void GetValues();
};
