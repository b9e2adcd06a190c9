#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

// A progress line on standard error, redrawn a few times a second in place: a bar, hands done,
// hands per second and the time left. Draws from its own thread from construction until
// destruction, then clears its line. Use it only when standard error is a terminal.
class ProgressBar {
 public:
  ProgressBar(std::function<std::int64_t()> handsDone, std::int64_t handsPlanned);
  ~ProgressBar();
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

 private:
  void Draw(double seconds) const;

  std::function<std::int64_t()> handsDone;
  std::int64_t handsPlanned;
  std::mutex mutex;
  std::condition_variable_any wake;
  std::jthread drawer;
};
