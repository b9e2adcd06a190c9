#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Key.h"
#include "platform/core/KeyMap.h"

class MainCtrl;
class MuteSwitch;
class Node;

// The keyboard of the whole application. Each screen has its own key table, used only while that
// screen is the active one; over them:
//   - while a full-screen advertisement is on show, keys reach only its Close button (Escape,
//     Enter or Space press it; every other key is dropped);
//   - M mutes and unmutes;
//   - Escape goes back a screen, as the screen's back button would (MainCtrl::OnClickBack).
class KeyRouter final : public Component {
 public:
  enum ScreenId : std::size_t { menu, table, help, credit, recall, screenCount };

  // adClose gives the Close button's node of the full-screen advertisement on show, or null
  // when none is; it may be empty (an SDK that shows none). mute may be null.
  KeyRouter(MainCtrl& mainCtrl, MuteSwitch* mute, std::function<Node*()> adClose);

  KeyMap& Screen(ScreenId screen) { return screens[screen]; }
  // Binds every key of app to Press.
  void Install(KeyMap& app);
  void Press(Key key);

  std::unique_ptr<Component> Copy() const override { return nullptr; }

 private:
  MainCtrl* mainCtrl;
  MuteSwitch* mute;
  std::function<Node*()> adClose;
  std::array<KeyMap, screenCount> screens;
};
