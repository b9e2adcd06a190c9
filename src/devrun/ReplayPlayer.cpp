/*
 * Plays a recording back by taking the place of the backend's events, clock and screen, and checks
 * the engine against it frame by frame. Begin comes before the run and Attach gives it the app and
 * engine; the first Poll of a new frame then compares the frame before and loads the new one. The
 * first mismatch fills divergence, which ends the time steps.
 */
#include "devrun/ReplayPlayer.h"

#include <cstdio>

#include "engine/Slot.h"
#include "platform/core/App.h"

namespace {

std::string Seconds(float dt) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(dt));
  return text;
}

}  // namespace

void ReplayPlayer::Begin(Backend& services) {
  // Kept before it is replaced, or Poll would have no way to reach the window.
  window = services.events;
  services.events = this;
  services.clock = this;
  services.screen = this;
  now = replay.start.clock;
  size = replay.start.screen;
}

void ReplayPlayer::Attach(const App& a, const Slot& s) {
  app = &a;
  slot = &s;
}

std::optional<float> ReplayPlayer::NextTimeStep() const {
  // After 3 frames the count is 3, the index of the fourth.
  const auto next = static_cast<std::size_t>(app != nullptr ? app->FrameCount() : 0);
  if (!divergence.empty() || next >= replay.frames.size()) return std::nullopt;
  return replay.frames.TimeStep(next);
}

bool ReplayPlayer::Poll(InputEvent& event) {
  if (app != nullptr && app->FrameCount() != frameSeen) NextFrame();
  // A window's own input is not the recording's; only its closing counts.
  for (InputEvent own; window != nullptr && window->Poll(own);) {
    if (own.type == InputEvent::Type::Quit) queue.push_back(own);
  }
  if (queue.empty()) return false;
  event = queue.front();
  queue.pop_front();
  return true;
}

void ReplayPlayer::NextFrame() {
  const auto previous = static_cast<std::size_t>(frameSeen);
  frameSeen = app->FrameCount();
  // The frame before is over by now, so the engine holds its result. Going from 4 to 5 compares
  // frame 4, then loads index 4.
  if (previous >= 1) Compare(previous);
  const auto index = static_cast<std::size_t>(frameSeen) - 1;
  if (index >= replay.frames.size() || !divergence.empty()) return;
  const ReplayFrame frame = replay.frames[index];
  // Exact comparison works because the text gives back the same float.
  if (app->LastFrameTime() != frame.dt && divergence.empty()) {
    divergence = "frame " + std::to_string(index + 1) + " took " + Seconds(app->LastFrameTime()) +
                 " s where the recording took " + Seconds(frame.dt) + " s";
    return;
  }
  if (frame.clock) now = *frame.clock;
  if (frame.screen) size = *frame.screen;
  queue.insert(queue.end(), frame.events.begin(), frame.events.end());
}

void ReplayPlayer::Compare(std::size_t frame) {
  if (!divergence.empty() || frame == 0 || frame > replay.frames.size()) return;
  // States are recorded on change, so the last one stands for the frames after it.
  if (auto after = replay.frames[frame - 1].after) expected = after;
  if (!expected || slot == nullptr || !slot->initied) return;
  const ReplayDigest have{slot->data.credit, slot->data.hands, slot->data.ballCount,
                          slot->data.state == SlotState::EXTRA, slot->bonus};
  if (have == *expected) return;
  divergence = "after frame " + std::to_string(frame) + " the engine has " + have.Text() +
               " where the recording has " + expected->Text();
}

// No later Poll follows the last frame, so it is compared here.
void ReplayPlayer::Finish() {
  if (app != nullptr) Compare(static_cast<std::size_t>(app->FrameCount()));
}
