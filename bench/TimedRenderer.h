#pragma once

#include <time.h>

#include <chrono>

#include "platform/core/Backend.h"
#include "platform/sdl/SdlRenderer.h"

// The processor time this thread has used, in seconds.
inline double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// For the drawing benchmarks: passes drawing on to the desktop renderer; at the present, first
// carries out the frame's drawing, which the renderer gathers until then, notes the wall clock and
// the thread's processor time, presents, and notes the wall clock again.
class TimedRenderer final : public Renderer {
 public:
  using Clock = std::chrono::steady_clock;

  explicit TimedRenderer(SdlRenderer& sdl) : inner(sdl) {}
  void BeginFrame(PixelSize screen) override { inner.BeginFrame(screen); }
  void DrawImage(const ImageQuad& quad) override { inner.DrawImage(quad); }
  void DrawText(const TextRun& run) override { inner.DrawText(run); }
  void Present() override {
    inner.Flush();
    presentStart = Clock::now();
    presentCpu = ThreadSeconds();
    inner.Present();
    presentEnd = Clock::now();
  }
  Clock::time_point presentStart, presentEnd;
  double presentCpu = 0;

 private:
  SdlRenderer& inner;
};
