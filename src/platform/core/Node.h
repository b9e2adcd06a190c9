#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"

// A node of the scene: ordered owned children, components, and a transform relative to the
// parent in layout units of the 1920 x 1080 work area, pivot at the centre, y pointing up.
class Node {
 public:
  explicit Node(std::string name = {});
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  std::string name;
  Vec3 position;       // local, layout units
  float rotation = 0;  // degrees about the screen axis, counter-clockwise
  Vec3 scale{1, 1, 1};
  Vec2 size{100, 100};  // layout units, before scale

  // Show and hide. Live: this node and all its ancestors are active.
  void SetActive(bool value) { active = value; }
  bool ActiveSelf() const { return active; }
  bool IsLive() const;

  // Children by index, in drawing order (later on top).
  Node* Parent() const { return parent; }
  std::size_t ChildCount() const { return children.size(); }
  Node* Child(std::size_t index) const;         // null when out of range
  Node* AddChild(std::unique_ptr<Node> child);  // as the new last child
  Node* CreateChild(std::string childName = {});

  // Deep copy of this subtree with its components, added as the last child of parent (this
  // node's own parent when null). References inside the subtree point to the copies.
  Node* Clone(Node* newParent = nullptr) const;
  std::unique_ptr<Node> CloneDetached() const;

  // Components, in the order they were added.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  std::size_t ComponentCount() const { return components.size(); }
  Component* ComponentAt(std::size_t index) const;  // null when out of range
  Component* Attach(std::unique_ptr<Component> component);

 private:
  std::unique_ptr<Node> CopyTree(CloneMap& map) const;

  bool active = true;
  Node* parent = nullptr;
  std::vector<std::unique_ptr<Node>> children;
  std::vector<std::unique_ptr<Component>> components;
};
