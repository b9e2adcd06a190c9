#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/App.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Sequence.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

using Log = std::vector<std::string>;

// Logs one step, then one more after each wait.
Sequence Steps(Log& log, std::string name, std::vector<double> waits) {
  log.push_back(name + " 0");
  for (std::size_t i = 0; i < waits.size(); ++i) {
    co_await Wait(waits[i]);
    log.push_back(name + " " + std::to_string(i + 1));
  }
}

// Awaits a nested sequence, then waits on its own.
Sequence Outer(Log& log) {
  log.push_back("N 0");
  // (named arguments: GCC 12 cannot take a braced list inside co_await)
  std::vector<double> waits{0.1};
  co_await Steps(log, "n", waits);
  log.push_back("N 1");
  co_await Wait(0.1);
  log.push_back("N 2");
}

// Logs its Update; on frame 4 it starts a sequence from inside the Update.
class Ticker final : public Behaviour {
 public:
  Ticker(Log& l, App& a) : log(&l), app(&a) {}
  std::unique_ptr<Component> Copy() const override { return std::make_unique<Ticker>(*this); }
  void Update(float) override {
    log->push_back("update " + std::to_string(++frame));
    if (frame == 4) app->Start(Steps(*log, "E", {0.1}));
  }

 private:
  Log* log;
  App* app;
  int frame = 0;
};

struct Guard {
  bool* destroyed;
  ~Guard() { *destroyed = true; }
};

Sequence Guarded(bool& destroyed) {
  Guard guard{&destroyed};
  co_await Wait(100);
}

}  // namespace

// The timing of timed sequences, frame by frame, with frames of 0.1 s. Started before frame 1:
//   A waits 0.25 then 0.1; B waits 0.2; C waits 0.3; D waits 0.1 three times; N awaits n
//   (which waits 0.1) and then waits 0.1 itself. E is started by the Update of frame 4.
// A sequence runs at once up to its first wait; it is resumed after the Updates of the first
// frame at which its wait has passed; several resumed in one frame go in start order.
TEST(SequenceTest, ResumesAfterTheUpdatesOfTheFrameWhoseTimePassesTheWait) {
  HeadlessBackend backend;
  Log log;
  {
    App app(backend.Services());
    app.Root().AddComponent<Ticker>(log, app);

    app.Start(Steps(log, "A", {0.25, 0.1}));
    app.Start(Steps(log, "B", {0.2}));
    app.Start(Steps(log, "C", {0.3}));
    app.Start(Steps(log, "D", {0.1, 0.1, 0.1}));
    app.Start(Outer(log));
    EXPECT_EQ(log, (Log{"A 0", "B 0", "C 0", "D 0", "N 0", "n 0"}));
    EXPECT_EQ(app.Sequences().Running(), 5u);

    // clang-format off
    const std::vector<Log> frames = {
        /* 1 */ {"update 1", "D 1", "n 1", "N 1"},
        /* 2 */ {"update 2", "B 1", "D 2", "N 2"},
        /* 3 */ {"update 3", "A 1", "C 1", "D 3"},
        /* 4 */ {"update 4", "E 0", "A 2"},
        /* 5 */ {"update 5", "E 1"},
        /* 6 */ {"update 6"},
    };
    // clang-format on
    for (std::size_t f = 0; f < frames.size(); ++f) {
      log.clear();
      backend.Step(app, 0.1f);
      EXPECT_EQ(log, frames[f]) << "frame " << f + 1;
    }
    EXPECT_EQ(app.Sequences().Running(), 0u);
  }
}

TEST(SequenceTest, FrameTimeIsCappedAndSuspendedSequencesDieWithTheApp) {
  HeadlessBackend backend;
  Log log;
  bool destroyed = false;
  {
    App app(backend.Services());
    app.Start(Steps(log, "S", {0.5}));
    app.Start(Guarded(destroyed));
    backend.Step(app, 5.0f);  // a stalled frame counts as a third of a second
    EXPECT_FLOAT_EQ(app.LastFrameTime(), 1.0f / 3.0f);
    EXPECT_EQ(log, (Log{"S 0"}));
    backend.Step(app, 5.0f);
    EXPECT_EQ(log, (Log{"S 0", "S 1"}));
    EXPECT_FALSE(destroyed);
  }
  EXPECT_TRUE(destroyed);
}

TEST(SequenceTest, ASequenceWithoutWaitsEndsInsideStart) {
  HeadlessBackend backend;
  App app(backend.Services());
  Log log;
  app.Start(Steps(log, "Z", {}));
  EXPECT_EQ(log, (Log{"Z 0"}));
  EXPECT_EQ(app.Sequences().Running(), 0u);
}
