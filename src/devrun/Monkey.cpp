#include "devrun/Monkey.h"

#include <vector>

#include "devrun/ReplayFile.h"
#include "platform/core/App.h"
#include "platform/core/Button.h"
#include "platform/core/Node.h"

namespace {

// Every live, interactable button.
void Live(Node& node, std::vector<Node*>& out) {
  if (!node.ActiveSelf()) return;
  if (const Button* b = node.GetComponent<Button>(); b != nullptr && b->interactable)
    out.push_back(&node);
  for (std::size_t i = 0; i < node.ChildCount(); ++i) Live(*node.Child(i), out);
}

InputEvent Pointer(InputEvent::Type type, Vec2 at) {
  InputEvent e;
  e.type = type;
  e.position = at;
  return e;
}

}  // namespace

void Monkey::Begin(Backend& services) {
  inner = services.events;
  services.events = this;
}

void Monkey::Attach(App& a) {
  app = &a;
}

float Monkey::Step() {
  queue.insert(queue.end(), later.begin(), later.end());
  later.clear();
  action = "nothing";
  const std::uint32_t roll = Below(100);
  if (roll < 60) {
    TapButton(false);
  } else if (roll < 82) {
    InputEvent e;
    e.type = InputEvent::Type::KeyDown;
    e.key = static_cast<Key>(1 + Below(static_cast<std::uint32_t>(Key::Count) - 1));
    queue.push_back(e);
    action = "key " + std::string(ReplayFile::KeyName(e.key));
  } else if (roll < 87) {
    TapButton(true);
  }
  // Whole milliseconds from 1 to the cap, every length as likely.
  const auto longest = static_cast<std::uint32_t>(App::maxFrameTime * 1000);
  return static_cast<float>(1 + Below(longest)) / 1000.0f;
}

bool Monkey::TapButton(bool dragAway) {
  if (app == nullptr) return false;
  live.clear();
  Live(app->Root(), live);
  Live(app->Overlay(), live);
  // One of those that a press at its centre reaches (a button covered by something on top is
  // not on offer), each as likely: drawn until one is, a few times at most.
  Node* node = nullptr;
  Vec2 at;
  for (int attempt = 0; attempt < 16 && !live.empty() && node == nullptr; ++attempt) {
    Node* candidate = live[Below(static_cast<std::uint32_t>(live.size()))];
    at = app->ScreenPoint(*candidate);
    if (app->ButtonAt(at) == candidate->GetComponent<Button>()) node = candidate;
  }
  if (node == nullptr) return false;
  queue.push_back(Pointer(InputEvent::Type::PointerDown, at));
  if (!dragAway) {
    queue.push_back(Pointer(InputEvent::Type::PointerUp, at));
    action = "pressed " + node->name;
    return true;
  }
  // Held for a step, then let go at a random point of the screen: no click, as a rule.
  const PixelSize screen = app->Services().screen->Size();
  const Vec2 away{static_cast<float>(Below(static_cast<std::uint32_t>(screen.width))),
                  static_cast<float>(Below(static_cast<std::uint32_t>(screen.height)))};
  later.push_back(Pointer(InputEvent::Type::PointerUp, away));
  action = "held " + node->name + " and let go elsewhere";
  return true;
}

bool Monkey::Poll(InputEvent& event) {
  if (!queue.empty()) {
    event = queue.front();
    queue.pop_front();
    return true;
  }
  return inner != nullptr && inner->Poll(event);
}
