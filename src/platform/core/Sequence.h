#pragma once

#include <coroutine>
#include <utility>

class SequenceScheduler;
struct SequenceTask;

// A timed sequence: a coroutine that waits with `co_await Wait(seconds)`.
//   Sequence GameCtrl::animeBallDropping(int start, int count, bool turbo) {
//     ...; co_await Wait(waitTime); ...
//   }
// Nothing runs until it is started (SequenceScheduler::Start), which runs it at once up to its
// first wait. A sequence may `co_await` another one: the inner one runs in its place, waits
// included, and the outer one goes on when it ends.
class Sequence {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    SequenceTask* task = nullptr;          // the started sequence this one runs inside
    std::coroutine_handle<> continuation;  // the sequence awaiting this one, if any

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    // At the end, go back to the awaiting sequence, if any.
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(Handle h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() noexcept;  // the sequence ends there
  };

  Sequence() = default;
  Sequence(Sequence&& other) noexcept : handle(std::exchange(other.handle, {})) {}
  Sequence& operator=(Sequence&& other) noexcept;
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence();

  bool Valid() const { return static_cast<bool>(handle); }
  bool Done() const { return !handle || handle.done(); }

  // Awaiting a sequence from another one runs it as a nested step.
  struct NestedAwaiter {
    Handle inner;
    bool await_ready() noexcept { return !inner || inner.done(); }
    std::coroutine_handle<> await_suspend(Handle outer) noexcept;
    void await_resume() noexcept {}
  };
  NestedAwaiter operator co_await() && noexcept { return {handle}; }

 private:
  friend class SequenceScheduler;
  explicit Sequence(Handle h) : handle(h) {}
  Handle handle;
};

// `co_await Wait(seconds)` inside a Sequence: resumed by the frame loop after the Updates of the
// first frame at which at least `seconds` of game time have passed since the wait began.
// With frames of 0.1 s and Wait(0.25) begun before frame 1:
//   frame 1: 0.1 passed   frame 2: 0.2 passed   frame 3: 0.3 passed, resumed after its Updates
// A wait begun while the resumed sequences run (step 4) is first looked at in the next frame.
class Wait {
 public:
  explicit Wait(double seconds) : duration(seconds) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept;
  void await_resume() const noexcept {}

 private:
  double duration;
};
