#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/LogSink.h"
#include "platform/core/Backend.h"

// A model of the sound player: every play is recorded with when it started and when it stops
// sounding, on a time line that the test (or HeadlessBackend::Step) moves forward. Clips, their
// lengths, what is refused and the log lines are the desktop player's.
class HeadlessAudio final : public AudioPlayer {
 public:
  static constexpr double forever = std::numeric_limits<double>::infinity();

  struct Play {
    std::string clip;
    double start = 0;  // seconds on the audio time line
    double end = 0;    // when it stops sounding: start + length, forever for a loop
    bool loop = false;
  };

  explicit HeadlessAudio(LogSink& logSink) : log(logSink) {}

  void RegisterClip(std::string_view name, std::span<const std::int16_t> samples,
                    int sampleRate) override;
  bool LoadClipFile(std::string_view name, const std::string& path) override;
  bool HasClip(std::string_view name) const override;
  void PlayOnce(std::string_view name) override;
  void PlayLoop(std::string_view name) override;
  void Stop() override;
  void StopClip(std::string_view name) override;
  float ClipLength(std::string_view name) const override;

  void Advance(double seconds);
  // With false, a play is forgotten once it has ended (a long run's memory stays flat); the
  // counts and lists below then cover only what is still sounding.
  void KeepEnded(bool keep) { keepEnded = keep; }
  double Now() const { return now; }
  const std::vector<Play>& Plays() const { return plays; }  // in the order they were started
  std::size_t PlayCount(std::string_view clip) const;       // plays of clip so far
  std::vector<std::string> Sounding() const;                // clips sounding now, start order

 private:
  LogSink& log;
  double now = 0;
  std::map<std::string, double, std::less<>> lengths;  // seconds per clip
  std::vector<Play> plays;
  std::set<std::string, std::less<>> reportedMissing;
  bool keepEnded = true;

  bool Known(std::string_view name);  // logs an unknown name once
};
