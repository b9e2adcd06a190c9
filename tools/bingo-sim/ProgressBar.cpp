/*
 * Draws a progress line from a thread of its own until the object is destroyed. The thread sleeps
 * between redraws, asks the callback for the count and hands the elapsed time to Draw. The
 * callback therefore runs on that thread and must stay usable until the destructor has joined it.
 */
#include "ProgressBar.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

namespace {
constexpr auto redrawEvery = std::chrono::milliseconds(200);
constexpr int barWidth = 30;

// 1234567 as "1.23M".
std::string Count(double v) {
  char buf[32];
  if (v >= 1e6) {
    std::snprintf(buf, sizeof buf, "%.2fM", v / 1e6);
  } else if (v >= 1e3) {
    std::snprintf(buf, sizeof buf, "%.1fk", v / 1e3);
  } else {
    std::snprintf(buf, sizeof buf, "%.0f", v);
  }
  return buf;
}
}  // namespace

// A plan below 1 is raised to 1, so Draw never divides by zero.
ProgressBar::ProgressBar(std::function<std::int64_t()> handsDone, std::int64_t handsPlanned)
    : handsDone(std::move(handsDone)), handsPlanned(std::max<std::int64_t>(handsPlanned, 1)) {
  drawer = std::jthread([this](std::stop_token stop) {
    const auto start = std::chrono::steady_clock::now();
    std::unique_lock lock(mutex);
    while (!stop.stop_requested()) {
      // The predicate is always false, so the wait ends only at the timeout or on a stop request,
      // which wakes it at once. The first line appears after 200 ms.
      wake.wait_for(lock, stop, redrawEvery, [] { return false; });
      if (stop.stop_requested()) break;
      Draw(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::fprintf(stderr, "\r%*s\r", 100, "");
    std::fflush(stderr);
  });
}

ProgressBar::~ProgressBar() {
  drawer.request_stop();
  drawer.join();
}

void ProgressBar::Draw(double seconds) const {
  // Clamping keeps the filled part between 0 and barWidth; a larger count would make the length of
  // the dashes negative.
  const auto done = static_cast<double>(std::clamp(handsDone(), std::int64_t{0}, handsPlanned));
  const double share = done / static_cast<double>(handsPlanned);
  const int filled = static_cast<int>(share * barWidth);
  const double rate = seconds > 0 ? done / seconds : 0;
  std::string left = "--:--";
  if (rate > 0) {
    // With 250000 of 1000000 hands done at 10000 a second, 75 seconds remain, shown as 1:15.
    // Minutes run past 59, so an hour is 60:00.
    const auto s = static_cast<long>((static_cast<double>(handsPlanned) - done) / rate + 0.5);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%ld:%02ld", s / 60, s % 60);
    left = buf;
  }
  std::fprintf(stderr, "\r[%s%s] %3.0f%%  %s of %s hands  %s hands/s  %s left   ",
               std::string(static_cast<std::size_t>(filled), '#').c_str(),
               std::string(static_cast<std::size_t>(barWidth - filled), '-').c_str(), share * 100,
               Count(done).c_str(), Count(static_cast<double>(handsPlanned)).c_str(),
               Count(rate).c_str(), left.c_str());
  std::fflush(stderr);
}
