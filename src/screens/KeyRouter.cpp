/*
 * Passes each key down a fixed chain where the first taker ends it: an advertisement's Close
 * button, M, Escape, then the live screen's own table.
 */
#include "screens/KeyRouter.h"

#include <utility>

#include "platform/core/Button.h"
#include "platform/core/Node.h"
#include "screens/MainCtrl.h"
#include "screens/MuteSwitch.h"

KeyRouter::KeyRouter(MainCtrl& main, MuteSwitch* muteSwitch, std::function<Node*()> close)
    : mainCtrl(&main), mute(muteSwitch), adClose(std::move(close)) {}

void KeyRouter::Install(KeyMap& app) {
  // Starting past None and stopping before Count keeps both sentinels unbound.
  for (auto k = static_cast<std::size_t>(Key::None) + 1; k < static_cast<std::size_t>(Key::Count);
       ++k) {
    const auto key = static_cast<Key>(k);
    app.Bind(key, [this, key] { Press(key); });
  }
}

void KeyRouter::Press(Key key) {
  if (Node* close = adClose ? adClose() : nullptr) {
    if (key != Key::Escape && key != Key::Enter && key != Key::Space) return;
    Button* button = close->GetComponent<Button>();
    // A Close button that cannot be pressed yet ignores the key, which is still swallowed.
    if (button != nullptr && button->interactable && close->IsLive()) button->Click();
    return;
  }
  if (key == Key::M) {
    if (mute != nullptr) mute->Toggle();
    return;
  }
  if (key == Key::Escape) {
    mainCtrl->OnClickBack();
    return;
  }
  // Must keep the order of ScreenId, since the live node's index also picks the key table.
  const std::array<Node*, screenCount> nodes = {mainCtrl->screenMenu, mainCtrl->screenMainGame,
                                                mainCtrl->screenHelp, mainCtrl->screenMoreCredit,
                                                mainCtrl->screenRecall};
  for (std::size_t s = 0; s < screenCount; ++s)
    if (nodes[s] != nullptr && nodes[s]->IsLive()) {
      screens[s].Press(key);
      return;
    }
}
