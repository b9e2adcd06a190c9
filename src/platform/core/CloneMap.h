#pragma once

#include <concepts>
#include <unordered_map>

class Component;
class Node;

// Originals to copies for one Clone: a reference into the copied subtree maps to its copy,
// anything else (outside the subtree, or null) maps to itself.
class CloneMap {
 public:
  void Add(const Node* original, Node* copy) { nodes[original] = copy; }
  void Add(const Component* original, Component* copy) { components[original] = copy; }

  Node* Map(Node* original) const;
  Component* MapComponent(Component* original) const;
  template <class T>
  requires std::derived_from<T, Component> T* Map(T* original) const {
    return static_cast<T*>(MapComponent(original));
  }

  // In a component's Remap: map.Remap(image); map.Remap(spinObject);
  template <class T>
  void Remap(T*& reference) const {
    reference = Map(reference);
  }

 private:
  std::unordered_map<const Node*, Node*> nodes;
  std::unordered_map<const Component*, Component*> components;
};
