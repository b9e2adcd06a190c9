#include "platform/core/App.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/AdsSdk.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Button.h"
#include "platform/core/DrawContext.h"
#include "platform/core/Image.h"
#include "platform/core/UiScaler.h"

namespace {

PixelSize ScreenOf(const Backend& b) {
  return b.screen ? b.screen->Size() : PixelSize{};
}

// Screen pixels (origin top-left, y down) from the layout space of a root node (origin at the
// screen centre, y up).
Affine RootTransform(PixelSize screen) {
  return Affine::Translate(static_cast<float>(screen.width) / 2,
                           static_cast<float>(screen.height) / 2)
      .Then(Affine::Scale(1, -1));
}

// A node's world transform from its parent's; a UI scaler on the node scales what is below it.
Affine WorldOf(const Node& node, const Affine& parent, PixelSize screen) {
  Affine w = parent.Then(Affine::Translate(node.position.x, node.position.y));
  if (node.rotation != 0) w = w.Then(Affine::Rotate(node.rotation));
  if (node.scale.x != 1 || node.scale.y != 1) w = w.Then(Affine::Scale(node.scale.x, node.scale.y));
  if (auto* scaler = node.GetComponent<UiScaler>()) {
    scaler->Refresh(screen);
    w = w.Then(Affine::Scale(scaler->ScaleFactor(), scaler->ScaleFactor()));
  }
  return w;
}

// Live nodes in drawing order; children are read by index so that nodes added on the way
// (a Start that copies a template) are visited too.
template <class Visit>
void WalkLive(Node& node, Visit& visit) {
  if (!node.ActiveSelf()) return;
  visit(node);
  for (std::size_t i = 0; i < node.ChildCount(); ++i) WalkLive(*node.Child(i), visit);
}

template <class Visit>
void WalkPlaced(Node& node, const Affine& parent, PixelSize screen, Visit& visit) {
  if (!node.ActiveSelf()) return;
  const Affine world = WorldOf(node, parent, screen);
  visit(node, world);
  for (std::size_t i = 0; i < node.ChildCount(); ++i)
    WalkPlaced(*node.Child(i), world, screen, visit);
}

bool Contains(const Node& node, const Affine& world, Vec2 pixel) {
  Affine inverse;
  if (!world.Invert(inverse)) return false;
  const Vec2 p = inverse.Apply(pixel);
  return std::fabs(p.x) <= node.size.x / 2 && std::fabs(p.y) <= node.size.y / 2;
}

// How far, in screen pixels, the point lies from node's rectangle when its touch area (the
// rectangle grown to at least reach x reach on the screen) holds it; -1 when it does not.
float ReachGap(const Node& node, const Affine& world, Vec2 pixel, float reach) {
  Affine inverse;
  if (!world.Invert(inverse)) return -1;
  const Vec2 p = inverse.Apply(pixel);
  const float sx = std::hypot(world.a, world.b), sy = std::hypot(world.c, world.d);
  if (sx <= 0 || sy <= 0) return -1;
  const float hw = node.size.x / 2, hh = node.size.y / 2;
  if (std::fabs(p.x) > std::max(hw, reach / 2 / sx) ||
      std::fabs(p.y) > std::max(hh, reach / 2 / sy))
    return -1;
  return std::hypot(std::max(0.0f, std::fabs(p.x) - hw) * sx,
                    std::max(0.0f, std::fabs(p.y) - hh) * sy);
}

}  // namespace

App::App(const Backend& services) : backend(services) {}

App::~App() {
  sequences.Clear();
}

// ---------------------------------------------------------------------------------------------
// The frame

void App::Frame(float dt) {
  if (!(dt > 0)) dt = 0;  // also a NaN from a broken clock
  dt = std::min(dt, maxFrameTime);
  lastDt = dt;
  ++frameCount;
  sequences.AdvanceTime(dt);

  // Input events become button presses and key commands.
  if (backend.events) {
    InputEvent event;
    while (backend.events->Poll(event)) HandleEvent(event);
  }
  // Events queued by the advertising SDK are delivered.
  if (backend.ads) backend.ads->Pump(dt);
  // Start for behaviours whose node became live, then Update for every live behaviour.
  StartAndUpdate(dt);
  // Sequences whose wait is over are resumed, in start order.
  sequences.ResumeDue();
  // A node a sequence or an Update switched on is not drawn with its look unset.
  StartLookBeforeDraw();
  // The live scene is drawn and presented.
  Draw();
}

int App::Run() {
  double last = backend.frameClock ? backend.frameClock->Seconds() : 0;
  while (!quitRequested) {
    const double now = backend.frameClock ? backend.frameClock->Seconds() : last;
    Frame(static_cast<float>(now - last));
    last = now;
  }
  return 0;
}

void App::StartAndUpdate(float dt) {
  auto start = [](Node& node) {
    for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
      Behaviour* b = node.ComponentAt(i)->AsBehaviour();
      if (b && !b->started && node.IsLive()) {
        b->started = true;
        b->Start();
      }
    }
  };
  WalkLive(root, start);
  WalkLive(overlay, start);
  // A behaviour that becomes live during the Updates gets its Start next frame, so Start
  // always comes first.
  auto update = [dt](Node& node) {
    for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
      Behaviour* b = node.ComponentAt(i)->AsBehaviour();
      if (b && b->started && node.IsLive()) b->Update(dt);
    }
  };
  WalkLive(root, update);
  WalkLive(overlay, update);
}

void App::StartLookBeforeDraw() {
  auto start = [](Node& node) {
    for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
      Behaviour* b = node.ComponentAt(i)->AsBehaviour();
      if (b && !b->started && b->PreparesLook() && node.IsLive()) {
        b->started = true;
        b->Start();
      }
    }
  };
  WalkLive(root, start);
  WalkLive(overlay, start);
}

void App::Draw() {
  const PixelSize screen = ScreenOf(backend);
  const Affine base = RootTransform(screen);
  if (!backend.renderer) {
    // Nothing to draw on; the scalers still follow the screen.
    auto none = [](Node&, const Affine&) {};
    WalkPlaced(root, base, screen, none);
    WalkPlaced(overlay, base, screen, none);
    return;
  }
  Renderer& renderer = *backend.renderer;
  renderer.BeginFrame(screen);
  auto draw = [&renderer](Node& node, const Affine& world) {
    const DrawContext context{renderer, world};
    for (std::size_t i = 0; i < node.ComponentCount(); ++i) node.ComponentAt(i)->Draw(context);
  };
  WalkPlaced(root, base, screen, draw);
  WalkPlaced(overlay, base, screen, draw);
  renderer.Present();
}

// ---------------------------------------------------------------------------------------------
// Input

Button* App::ButtonAt(Vec2 pixel) {
  const PixelSize screen = ScreenOf(backend);
  const Affine base = RootTransform(screen);
  // The last hit in drawing order is the topmost. A button that is not interactable, or an
  // image that catches the pointer, hides what lies under it.
  Button* hit = nullptr;
  bool blocked = false;
  // Out of its rectangle, the nearest live button whose touch area holds the point; it answers
  // only when nothing exactly under the point is drawn above it.
  Button* near = nullptr;
  float nearGap = 0;
  int order = 0, hitOrder = -1, nearOrder = -1;
  auto test = [&](Node& node, const Affine& world) {
    Button* button = node.GetComponent<Button>();
    const Image* image = button ? nullptr : node.GetComponent<Image>();
    if (!button && !(image && image->raycastTarget)) return;
    ++order;
    if (Contains(node, world, pixel)) {
      hit = button;
      blocked = !button || !button->interactable;
      hitOrder = order;
      return;
    }
    if (touchReach <= 0 || !button || !button->interactable) return;
    const float gap = ReachGap(node, world, pixel, touchReach);
    if (gap >= 0 && (!near || gap <= nearGap)) {
      near = button;
      nearGap = gap;
      nearOrder = order;
    }
  };
  WalkPlaced(root, base, screen, test);
  WalkPlaced(overlay, base, screen, test);
  if (hit && !blocked) return hit;
  return near && nearOrder > hitOrder ? near : nullptr;
}

Vec2 App::ScreenPoint(const Node& node, Vec2 local) {
  const PixelSize screen = ScreenOf(backend);
  std::vector<const Node*> path;
  for (const Node* n = &node; n != nullptr; n = n->Parent()) path.push_back(n);
  Affine world = RootTransform(screen);
  // The root and the overlay are placed like every node, from the screen's centre.
  for (auto it = path.rbegin(); it != path.rend(); ++it) world = WorldOf(**it, world, screen);
  return world.Apply(local);
}

void App::HandleEvent(const InputEvent& event) {
  switch (event.type) {
    case InputEvent::Type::PointerDown:
      pressed = ButtonAt(event.position);
      pressedAt = event.position;
      break;
    case InputEvent::Type::PointerUp: {
      Button* released = ButtonAt(event.position);
      Button* was = std::exchange(pressed, nullptr);
      if (was && released == was) {
        was->Click();
        break;
      }
      const float dx = event.position.x - pressedAt.x, dy = event.position.y - pressedAt.y;
      const float least = static_cast<float>(ScreenOf(backend).width) / 10;
      if (was == nullptr && swipe && std::abs(dx) >= least && std::abs(dx) > std::abs(dy))
        swipe(dx < 0);
      break;
    }
    case InputEvent::Type::PointerMove:
      break;
    case InputEvent::Type::KeyDown:
      keys.Press(event.key);
      break;
    case InputEvent::Type::Quit:
      quitRequested = true;
      break;
    case InputEvent::Type::Resize:
      break;  // the screen reports its new size; the scalers follow it at the next walk
  }
}
