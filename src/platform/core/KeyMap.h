#pragma once

#include <array>
#include <functional>

#include "platform/core/Key.h"

class Button;

// The keyboard shortcuts: a table from the backend's keys to the game's commands, filled by
// the shell. A key bound to a button presses it only while the button is live and interactable.
class KeyMap {
 public:
  void Bind(Key key, std::function<void()> command);
  void BindButton(Key key, Button* button);
  void Unbind(Key key);
  bool Press(Key key);  // true when the key was bound to something that ran
  bool Bound(Key key) const;

 private:
  struct Entry {
    std::function<void()> command;
    Button* button = nullptr;
  };
  std::array<Entry, static_cast<std::size_t>(Key::Count)> table{};
};
