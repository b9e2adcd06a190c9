#pragma once

#include <functional>
#include <memory>
#include <type_traits>

#include "platform/core/CloneMap.h"
#include "platform/core/Component.h"

// A button over its node's rectangle. A press and a release inside it, when it is the topmost
// live button under the pointer and interactable, calls the bound handler.
class Button final : public Component {
 public:
  bool interactable = true;
  std::function<void()> onClick;  // a plain handler; called after the bound one

  // Binds a handler of a component; the target is remapped when the button is copied with it.
  //   button->Bind(gameCtrl, &GameCtrl::OnClickPlay, true);
  template <class T, class R, class... Args>
  void Bind(T* target, R (T::*handler)(Args...), std::type_identity_t<Args>... args) {
    boundTarget = target;
    boundCall = [handler, args...](Component* c) { (static_cast<T*>(c)->*handler)(args...); };
  }
  void Unbind() {
    boundTarget = nullptr;
    boundCall = nullptr;
  }

  // Calls the handlers, as a click does (interactable or not: the caller decides).
  void Click() {
    if (boundTarget && boundCall) boundCall(boundTarget);
    if (onClick) onClick();
  }

  std::unique_ptr<Component> Copy() const override { return std::make_unique<Button>(*this); }
  void Remap(const CloneMap& map) override { boundTarget = map.MapComponent(boundTarget); }

 private:
  Component* boundTarget = nullptr;
  std::function<void(Component*)> boundCall;
};
