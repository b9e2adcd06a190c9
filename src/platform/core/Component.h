#pragma once

#include <memory>

class Behaviour;
class CloneMap;
class Node;
struct DrawContext;

// Something attached to one node: a widget, or a Behaviour (a scene object).
// A component that can be copied with its node overrides Copy with its copy constructor:
//   std::unique_ptr<Component> Copy() const override { return std::make_unique<T>(*this); }
// and, when it holds references to nodes or components, Remap to point them at the copies.
class Component {
 public:
  virtual ~Component() = default;

  Node* Owner() const { return owner; }                       // the node it is attached to
  virtual std::unique_ptr<Component> Copy() const = 0;        // a copy, not yet attached
  virtual void Remap(const CloneMap& /*map*/) {}              // after the whole subtree is copied
  virtual void Draw(const DrawContext& /*context*/) const {}  // the drawing widgets only
  virtual Behaviour* AsBehaviour() { return nullptr; }

 protected:
  Component() = default;
  Component(const Component&) = default;
  Component& operator=(const Component&) = default;

 private:
  friend class Node;
  Node* owner = nullptr;
};
