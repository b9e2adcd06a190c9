#pragma once

#include "platform/core/Component.h"

// A scene object. Start runs once, the first frame its node is live, before its first Update;
// Update runs every frame while the node is live, in scene order (depth first, children in order).
class Behaviour : public Component {
 public:
  virtual void Start() {}
  virtual void Update(float /*dt*/) {}
  // True for a behaviour that sets its node's look (a translated text): it starts before the
  // node's first draw even when the node became live after the frame's Starts had run.
  virtual bool PreparesLook() const { return false; }

  bool Started() const { return started; }
  Behaviour* AsBehaviour() override { return this; }
  Behaviour& operator=(const Behaviour&) = delete;

 protected:
  Behaviour() = default;
  // A copy is a new scene object: it gets its own Start.
  Behaviour(const Behaviour& other) : Component(other) {}

 private:
  friend class App;
  bool started = false;
};
