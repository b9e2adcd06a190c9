#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/HandRecord.h"
#include "platform/core/Behaviour.h"

class BingoBall;
class BingoCard;
class Button;
class Node;
class ResourceLoader;
class ResourcesCtrl;
class Slot;
class Text;

// The recall screen's controller: pages through the kept hands, the last one first, and draws
// each as the table showed it at its end (see RecallScene for the parts).
class RecallCtrl final : public Behaviour {
 public:
  explicit RecallCtrl(ResourceLoader& sprites);
  ~RecallCtrl() override;

  // --- Filled in the scene
  Slot* slot = nullptr;  // the engine whose store keeps the hands
  std::array<BingoCard*, SlotConf::CardCount> cards{};
  std::vector<BingoBall*> balls;    // one per ball of a hand, main then extra
  std::vector<Text*> prices;        // under each extra ball: its price
  Text* title = nullptr;            // hand number and time
  Text* ended = nullptr;            // how the hand ended
  Text* indicator = nullptr;        // "3 / 50"
  Text* empty = nullptr;            // shown while no hand is kept
  Node* hand = nullptr;             // everything of one hand
  std::array<Text*, 6> readouts{};  // credit before, after, total bet, prize, bonus, jackpot
  Button* previous = nullptr;       // an older hand
  Button* next = nullptr;           // a newer hand

  // Reads the kept hands again and shows the last one.
  void Open();
  // An older (false) or a newer (true) hand.
  void OnClickPage(bool newer);
  std::int32_t Shown() const { return index; }
  const std::vector<HandRecord>& Hands() const { return hands; }

  std::unique_ptr<Component> Copy() const override { return nullptr; }

 private:
  void ShowHand();

  std::unique_ptr<ResourcesCtrl> resources;
  bool ready = false;  // the catalogue loaded and the cards made
  std::vector<HandRecord> hands;
  std::int32_t index = -1;  // into hands; -1 while none
};
