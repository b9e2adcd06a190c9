#include "platform/core/Sequence.h"

#include <algorithm>
#include <cassert>

#include "platform/core/SequenceScheduler.h"

namespace {

// Game time is a sum of float frame times; a wait of 0.1 s after frames of 0.1 s must not slip
// a frame because 0.7 - 0.6 came out a hair below 0.1.
constexpr double timeEpsilon = 1e-6;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Sequence and its awaitables

Sequence& Sequence::operator=(Sequence&& other) noexcept {
  if (this != &other) {
    if (handle) handle.destroy();
    handle = std::exchange(other.handle, {});
  }
  return *this;
}

Sequence::~Sequence() {
  if (handle) handle.destroy();
}

void Sequence::promise_type::unhandled_exception() noexcept {
  assert(false && "a timed sequence let an exception escape; sequences must not throw");
}

std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  if (p.continuation) return p.continuation;
  if (p.task) p.task->current = {};
  return std::noop_coroutine();
}

std::coroutine_handle<> Sequence::NestedAwaiter::await_suspend(Handle outer) noexcept {
  inner.promise().task = outer.promise().task;
  inner.promise().continuation = outer;
  return inner;
}

void Wait::await_suspend(Sequence::Handle h) const noexcept {
  SequenceTask* task = h.promise().task;
  assert(task && "Wait outside a started sequence: start it with SequenceScheduler::Start");
  if (!task) return;  // never resumed; destroyed with its owner
  task->current = h;
  task->waitStart = *task->clock;
  task->waitSeconds = duration;
}

// ---------------------------------------------------------------------------------------------
// The scheduler

void SequenceScheduler::Start(Sequence sequence) {
  if (!sequence.Valid() || sequence.Done()) return;
  auto owned = std::make_unique<SequenceTask>();
  SequenceTask* task = owned.get();
  task->root = std::move(sequence);
  task->clock = &now;
  task->root.handle.promise().task = task;
  tasks.push_back(std::move(owned));
  task->root.handle.resume();
  // One that ended without waiting goes at once, unless a pass is walking the list.
  if (!inPass && task->root.Done())
    std::erase_if(tasks, [task](const auto& t) { return t.get() == task; });
}

void SequenceScheduler::AdvanceTime(double dt) {
  now += dt;
}

void SequenceScheduler::ResumeDue() {
  inPass = true;
  // Sequences started during the pass wait for the next frame's pass.
  const std::size_t count = tasks.size();
  for (std::size_t i = 0; i < count; ++i) {
    SequenceTask* task = tasks[i].get();
    if (task->root.Done() || !task->current) continue;
    if (now - task->waitStart + timeEpsilon < task->waitSeconds) continue;
    std::coroutine_handle<> h = std::exchange(task->current, {});
    h.resume();
  }
  inPass = false;
  std::erase_if(tasks, [](const auto& t) { return t->root.Done(); });
}

void SequenceScheduler::Clear() {
  tasks.clear();
}

std::size_t SequenceScheduler::Running() const {
  return static_cast<std::size_t>(
      std::count_if(tasks.begin(), tasks.end(), [](const auto& t) { return !t->root.Done(); }));
}
