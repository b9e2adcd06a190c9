/*
 * Builds and copies a tree in which each node owns its children and components through unique_ptr,
 * while parent and owner are plain back pointers. A clone is made in two passes that share one
 * CloneMap: CopyTree duplicates the subtree and records each pair, then RemapTree redirects
 * references inside it. Only after both does Clone hang the result under a parent.
 */
#include "platform/core/Node.h"

#include <cassert>

#include "platform/core/CloneMap.h"

Node::Node(std::string nodeName) : name(std::move(nodeName)) {}

Node::~Node() = default;

bool Node::IsLive() const {
  // One inactive ancestor is enough to make the node not live, even if its own flag is set.
  for (const Node* n = this; n; n = n->parent)
    if (!n->active) return false;
  return true;
}

Node* Node::Child(std::size_t index) const {
  return index < children.size() ? children[index].get() : nullptr;
}

Node* Node::AddChild(std::unique_ptr<Node> child) {
  assert(child && !child->parent && "AddChild: pass a node that has no parent yet");
  if (!child || child->parent) return nullptr;
  child->parent = this;
  children.push_back(std::move(child));
  // The list owns nodes by pointer, so this address stays valid when the vector grows.
  return children.back().get();
}

Node* Node::CreateChild(std::string childName) {
  return AddChild(std::make_unique<Node>(std::move(childName)));
}

Component* Node::ComponentAt(std::size_t index) const {
  return index < components.size() ? components[index].get() : nullptr;
}

Component* Node::Attach(std::unique_ptr<Component> component) {
  if (!component) return nullptr;
  // A copied component still carries the original's owner until this line replaces it.
  component->owner = this;
  components.push_back(std::move(component));
  return components.back().get();
}

// ---------------------------------------------------------------------------------------------
// Copying a subtree: copy every node and component first, then let each copied component point
// its references at the copies, so that a reference to a later sibling is remapped as well.

std::unique_ptr<Node> Node::CopyTree(CloneMap& map) const {
  auto copy = std::make_unique<Node>(name);
  copy->position = position;
  copy->rotation = rotation;
  copy->scale = scale;
  copy->size = size;
  copy->active = active;
  map.Add(this, copy.get());
  for (const auto& c : components) {
    Component* attached = copy->Attach(c->Copy());
    // If Copy returns null the component is dropped from the clone and gets no map entry, so
    // references to it keep pointing at the original.
    if (attached) map.Add(c.get(), attached);
  }
  for (const auto& child : children) copy->AddChild(child->CopyTree(map));
  return copy;
}

namespace {

void RemapTree(Node& node, const CloneMap& map) {
  for (std::size_t i = 0; i < node.ComponentCount(); ++i) node.ComponentAt(i)->Remap(map);
  for (std::size_t i = 0; i < node.ChildCount(); ++i) RemapTree(*node.Child(i), map);
}

}  // namespace

std::unique_ptr<Node> Node::CloneDetached() const {
  CloneMap map;
  auto copy = CopyTree(map);
  RemapTree(*copy, map);
  return copy;
}

Node* Node::Clone(Node* newParent) const {
  Node* target = newParent ? newParent : parent;
  assert(target && "Clone: a root node needs an explicit parent (or use CloneDetached)");
  if (!target) return nullptr;
  // The copy is finished before it is added, so cloning a node under itself does not copy the new
  // child again.
  return target->AddChild(CloneDetached());
}

// ---------------------------------------------------------------------------------------------

Node* CloneMap::Map(Node* original) const {
  const auto it = nodes.find(original);
  // Null is never added as a key, so it comes back as null.
  return it == nodes.end() ? original : it->second;
}

Component* CloneMap::MapComponent(Component* original) const {
  const auto it = components.find(original);
  return it == components.end() ? original : it->second;
}
