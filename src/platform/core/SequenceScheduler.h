#pragma once

#include <coroutine>
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/Sequence.h"

// One started sequence: where it waits and for how long.
struct SequenceTask {
  Sequence root;                    // owns the coroutine frames
  std::coroutine_handle<> current;  // the innermost sequence that is waiting
  double waitStart = 0;             // game time when the wait began
  double waitSeconds = 0;
  double* clock = nullptr;  // the scheduler's game time
};

// Runs the timed sequences of the app: started in order, resumed in start order once their
// wait is over, destroyed when the app shuts down if still suspended.
class SequenceScheduler {
 public:
  SequenceScheduler() = default;
  SequenceScheduler(const SequenceScheduler&) = delete;
  SequenceScheduler& operator=(const SequenceScheduler&) = delete;
  ~SequenceScheduler() { Clear(); }

  void Start(Sequence sequence);  // runs it now, up to its first wait
  void AdvanceTime(double dt);    // frame start: game time moves on by dt seconds
  void ResumeDue();               // frame step 4: every wait that is over, start order
  void Clear();                   // destroys every suspended sequence

  double Time() const { return now; }  // game seconds since the scheduler was made
  std::size_t Running() const;         // started and not yet ended

 private:
  double now = 0;
  bool inPass = false;
  std::vector<std::unique_ptr<SequenceTask>> tasks;
};
