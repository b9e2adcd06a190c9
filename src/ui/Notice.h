#pragma once

#include <memory>

#include "platform/core/Behaviour.h"

class Node;

// A message shown for a moment: Show switches its node on, and it goes again after `seconds`.
// It sits on a node that stays live (the screen), since the message's own node is hidden.
class Notice final : public Behaviour {
 public:
  Notice(Node* message, float seconds);

  void Show();  // from the start again when already shown
  bool Shown() const;

  void Update(float dt) override;
  std::unique_ptr<Component> Copy() const override { return std::make_unique<Notice>(*this); }
  void Remap(const CloneMap& map) override;

 private:
  Node* message;
  float seconds;
  float left = 0;
};
