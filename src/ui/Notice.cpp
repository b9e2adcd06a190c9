/*
 * Counts down the time left since the last Show and hides the message node when it runs out.
 */
#include "ui/Notice.h"

#include "platform/core/CloneMap.h"
#include "platform/core/Node.h"

Notice::Notice(Node* messageNode, float shownFor) : message(messageNode), seconds(shownFor) {
  if (message != nullptr) message->SetActive(false);
}

void Notice::Show() {
  left = seconds;
  if (message != nullptr) message->SetActive(true);
}

bool Notice::Shown() const {
  return message != nullptr && message->ActiveSelf();
}

void Notice::Update(float dt) {
  // At rest left is 0 or less, so the node is not switched off again on every update.
  if (left <= 0) return;
  left -= dt;
  if (left <= 0 && message != nullptr) message->SetActive(false);
}

void Notice::Remap(const CloneMap& map) {
  map.Remap(message);
}
