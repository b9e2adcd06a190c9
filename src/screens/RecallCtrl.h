#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/HandRecord.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Sequence.h"

class BingoBall;
class BingoCard;
class BingoTrack;
class Button;
class GameCtrl;
class Node;
class ResourceLoader;
class ResourcesCtrl;
class Text;

// The recall screen's controller: pages through the kept hands, the last one first, and draws
// each as the table showed it at its end (see RecallScene for the parts). PLAY AGAIN drops the
// hand's balls again at the table's speed, from the kept record alone: the engine and the
// credit are never touched.
class RecallCtrl final : public Behaviour {
 public:
  explicit RecallCtrl(ResourceLoader& sprites);
  ~RecallCtrl() override;

  // --- Filled in the scene
  GameCtrl* table = nullptr;  // its engine's store keeps the hands; its speed, sounds, sequences
  std::array<BingoCard*, SlotConf::CardCount> cards{};
  std::vector<BingoBall*> balls;       // in the holder, one per place of the table's holder
  std::vector<BingoBall*> extraBalls;  // apart: one per extra ball, with its price under it
  std::vector<Text*> prices;           // beside each extra ball: its price
  Text* title = nullptr;               // hand number and time
  Text* ended = nullptr;               // how the hand ended
  Text* indicator = nullptr;           // "3 / 50", the last hand first
  Node* empty = nullptr;               // shown while no hand is kept
  Node* hand = nullptr;                // everything of one hand
  Node* extraPanel = nullptr;          // the extra balls' corner, shown when any was bought
  std::array<Text*, 6> readouts{};     // credit before, after, total bet, prize, bonus, jackpot
  Button* previous = nullptr;          // an older hand
  Button* next = nullptr;              // a newer hand
  Button* playAgain = nullptr;

  // Reads the kept hands again and shows the last one.
  void Open();
  // An older (false) or a newer (true) hand.
  void OnClickPage(bool newer);
  // The shown hand's drop again; a replay under way starts over.
  void OnClickPlayAgain();
  // A replay under way ends where it stands (the screen is left).
  void Stop();

  std::int32_t Shown() const { return index; }
  bool Replaying() const { return replaying; }
  const std::vector<HandRecord>& Hands() const { return hands; }

  std::unique_ptr<Component> Copy() const override { return nullptr; }

 private:
  void Prepare();
  void ShowHand();
  // The cards after the first count balls of hand h; final: with the good cells of its end.
  void ShowCards(const HandRecord& h, std::uint32_t count, bool final);
  void ShowBall(const HandRecord& h, std::uint32_t k);
  Sequence Replay(std::uint32_t run);

  std::unique_ptr<ResourcesCtrl> resources;
  std::array<std::unique_ptr<BingoTrack>, 4> tracks;
  bool ready = false;  // the catalogue loaded and the cards made
  std::vector<HandRecord> hands;
  std::int32_t index = -1;  // into hands; -1 while none
  bool replaying = false;
  std::uint32_t run = 0;  // a replay goes on while this is the run it started as
};
