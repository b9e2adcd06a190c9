#pragma once

#include <cstdint>
#include <deque>
#include <pcg_random.hpp>
#include <string>
#include <vector>

#include "platform/core/Backend.h"

class App;
class Node;

// Plays the game at random, as fast as it likes: each step presses one of the buttons the live
// screen offers (found in the scene as it is, so every screen that exists is played), or a key,
// or holds the pointer down on one button and lets go somewhere else, or does nothing; and it
// picks the step's frame time, from 1 ms to the frame loop's cap. What it presses reaches the
// app as input events, as a player's would, through its place between the backend and the app.
class Monkey final : public EventSource {
 public:
  static constexpr float shortestStep = 0.001f;  // seconds

  explicit Monkey(std::uint64_t seed) : random(seed, 0x6d6f6e6b6579ULL) {}

  void Begin(Backend& services);  // puts itself in services' place for the events
  void Attach(App& app);

  // Chooses the next step's input (delivered in the app's next frame) and returns its frame
  // time in seconds.
  float Step();
  // What the last step did, for a failure's line: "pressed play", "key Space", "nothing".
  const std::string& LastAction() const { return action; }

  bool Poll(InputEvent& event) override;

 private:
  std::uint32_t Below(std::uint32_t n) { return random(n); }
  bool TapButton(bool dragAway);

  pcg32 random;
  EventSource* inner = nullptr;
  App* app = nullptr;
  std::deque<InputEvent> queue;
  std::deque<InputEvent> later;  // a release held over to the step after
  std::string action = "nothing";
  std::vector<Node*> live;  // kept between steps, so a step allocates nothing
};
