#pragma once

#include <functional>
#include <memory>

#include "platform/core/Behaviour.h"

class Node;

// Shows a node exactly while a condition holds, looked at every frame. It sits on a node that
// stays live, since the shown node's own behaviours stop while it is hidden.
class ShownWhile final : public Behaviour {
 public:
  ShownWhile(Node* target, std::function<bool()> condition);

  void Start() override { Update(0); }
  bool PreparesLook() const override { return true; }
  void Update(float dt) override;
  std::unique_ptr<Component> Copy() const override { return std::make_unique<ShownWhile>(*this); }
  void Remap(const CloneMap& map) override;

 private:
  Node* target;
  std::function<bool()> condition;
};
