/*
 * Keeps one table entry per key, holding a command or a button; binding replaces the whole entry,
 * and Press runs whichever is there.
 */
#include "platform/core/KeyMap.h"

#include "platform/core/Button.h"
#include "platform/core/Node.h"

namespace {

std::size_t Index(Key key) {
  return static_cast<std::size_t>(key);
}
bool Valid(Key key) {
  // Count is excluded because it equals the table's size, one past the last index.
  return key != Key::None && key < Key::Count;
}

}  // namespace

void KeyMap::Bind(Key key, std::function<void()> command) {
  if (Valid(key)) table[Index(key)] = {std::move(command), nullptr};
}

void KeyMap::BindButton(Key key, Button* button) {
  // A null button leaves the entry empty, the same as Unbind.
  if (Valid(key)) table[Index(key)] = {nullptr, button};
}

void KeyMap::Unbind(Key key) {
  if (Valid(key)) table[Index(key)] = {};
}

bool KeyMap::Press(Key key) {
  if (!Valid(key)) return false;
  Entry& e = table[Index(key)];
  if (e.button) {
    // The shortcut is the button: a hidden or disabled button ignores its key too.
    if (!e.button->interactable || !e.button->Owner() || !e.button->Owner()->IsLive()) return false;
    e.button->Click();
    return true;
  }
  if (!e.command) return false;
  e.command();
  return true;
}

bool KeyMap::Bound(Key key) const {
  if (!Valid(key)) return false;
  const Entry& e = table[Index(key)];
  // Tells only that a binding exists: a hidden button's key is bound, though Press returns false
  // for it.
  return e.command || e.button != nullptr;
}
