#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "devrun/ReplayFile.h"
#include "platform/core/Backend.h"

class App;
class Slot;

// Plays a recording back: it stands between the backend and the app for the input, the wall
// clock and the screen, and gives each frame what the recorded one had. After each frame it
// compares the engine with the recorded state; the first difference ends the replay.
class ReplayPlayer final : public EventSource, public Clock, public Screen {
 public:
  explicit ReplayPlayer(Replay replay) : replay(std::move(replay)) {}

  const ReplayStart& Start() const { return replay.start; }
  std::size_t Frames() const { return replay.frames.size(); }

  // Puts itself in services' place for the events, the wall clock and the screen (before the
  // App is made). A window's own events are still read, for its quit alone.
  void Begin(Backend& services);
  void Attach(const App& app, const Slot& slot);

  // The time step of the app's next frame; none once every recorded frame has run, or after
  // the engine went another way than the recording.
  std::optional<float> NextTimeStep() const;
  // After the last frame (and whatever the program does as it ends): the last comparison.
  void Finish();
  // "" while the engine follows the recording, else the first difference, in one line.
  const std::string& Divergence() const { return divergence; }

  bool Poll(InputEvent& event) override;
  std::int64_t Now() override { return now; }
  PixelSize Size() const override { return size; }

 private:
  void NextFrame();
  void Compare(std::size_t frame);  // the engine after frame (1-based) against the recording

  Replay replay;
  EventSource* window = nullptr;
  const App* app = nullptr;
  const Slot* slot = nullptr;
  std::int64_t now = 0;
  PixelSize size;
  std::int64_t frameSeen = 0;
  std::deque<InputEvent> queue;
  std::optional<ReplayDigest> expected;  // the engine's recorded state, as last written
  std::string divergence;
};
