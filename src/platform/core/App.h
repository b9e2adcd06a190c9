#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/Backend.h"
#include "platform/core/KeyMap.h"
#include "platform/core/Node.h"
#include "platform/core/SequenceScheduler.h"
#include "platform/core/Vec2.h"

class Button;

// The frame loop over one scene. The scene hangs under Root(); Overlay() is drawn above it and
// gets the pointer first (the advertising overlays live there).
class App {
 public:
  static constexpr float maxFrameTime = 1.0f / 3.0f;  // seconds; a stalled frame is cut to this

  explicit App(const Backend& backend);
  ~App();  // destroys the suspended sequences, then the scene
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  Node& Root() { return root; }
  Node& Overlay() { return overlay; }
  SequenceScheduler& Sequences() { return sequences; }
  KeyMap& Keys() { return keys; }
  const Backend& Services() const { return backend; }

  void Start(Sequence sequence) { sequences.Start(std::move(sequence)); }

  // One frame of dt seconds (capped at maxFrameTime):
  // input, the ads' events, Start then Update, the sequences, then draw and present. Before the
  // draw, a behaviour that sets its node's look (PreparesLook) and whose node a sequence or an
  // Update switched on gets its Start, so that node is never drawn unprepared.
  void Frame(float dt);
  // Frames with the real time from the frame clock until a quit event or Quit(). Returns 0.
  int Run();
  void Quit() { quitRequested = true; }
  bool QuitRequested() const { return quitRequested; }

  std::int64_t FrameCount() const { return frameCount; }
  double Time() const { return sequences.Time(); }  // game seconds so far
  float LastFrameTime() const { return lastDt; }    // the capped dt of the last frame

  // A sideways swipe: a press and release that hit no button, at least a tenth of the screen's
  // width apart and more sideways than up or down. leftward: the pointer moved to the left.
  void OnSwipe(std::function<void(bool leftward)> handler) { swipe = std::move(handler); }

  // The live, interactable button that a press at this screen point would hit, or null: the
  // topmost one under it, else, with a touch reach, the nearest one whose touch area holds it.
  Button* ButtonAt(Vec2 pixel);
  // On a touch screen every button answers over at least reach x reach screen pixels around its
  // centre, however small it is drawn, unless a picture or button above it covers the point.
  // 0 (the default): a button answers over its own rectangle only.
  void SetTouchReach(float reach) { touchReach = reach; }
  // The screen pixel of a point in node's own layout space (its centre by default), as the
  // scene is placed on the current screen. node hangs under Root() or Overlay().
  Vec2 ScreenPoint(const Node& node, Vec2 local = {});

 private:
  void HandleEvent(const InputEvent& event);
  void StartAndUpdate(float dt);
  void StartLookBeforeDraw();
  void Draw();

  Backend backend;
  Node root{"root"};
  Node overlay{"overlay"};
  SequenceScheduler sequences;
  KeyMap keys;
  Button* pressed = nullptr;  // the button under the last pointer press
  Vec2 pressedAt;             // where the last pointer press was
  std::function<void(bool)> swipe;
  bool quitRequested = false;
  std::int64_t frameCount = 0;
  float lastDt = 0;
  float touchReach = 0;
};
