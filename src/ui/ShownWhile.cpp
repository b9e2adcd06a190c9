/*
 * Asks the condition on each update and switches the target only when the answer differs from its
 * own active flag; without a target or a condition it does nothing.
 */
#include "ui/ShownWhile.h"

#include <utility>

#include "platform/core/CloneMap.h"
#include "platform/core/Node.h"

ShownWhile::ShownWhile(Node* shown, std::function<bool()> when)
    : target(shown), condition(std::move(when)) {}

void ShownWhile::Update(float /*dt*/) {
  if (target == nullptr || !condition) return;
  const bool on = condition();
  if (target->ActiveSelf() != on) target->SetActive(on);
}

void ShownWhile::Remap(const CloneMap& map) {
  map.Remap(target);
}
