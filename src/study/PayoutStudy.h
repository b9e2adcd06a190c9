#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "study/RunOutcome.h"
#include "study/StudyConfig.h"

// Plays the runs of a study on a pool of threads. Each run has its own engine and services
// (StudyRun) and its own observer; the threads share only the index of the next run and the
// slots the outcomes go to, so the outcomes depend on the settings alone, never on the number
// of threads or on which thread played which run.
class PayoutStudy {
 public:
  // Called on the worker thread as soon as run index ends, with the text bingo-sim prints for it.
  using TextSink = std::function<void(std::int32_t index, const std::string& text)>;

  explicit PayoutStudy(StudyConfig config);

  // Plays every run; blocks until all have ended. Outcomes in run order.
  std::vector<RunOutcome> Run(const TextSink& onText = {});

  // Hands played so far over all runs; any thread may ask while Run is under way.
  std::int64_t HandsDone() const;
  std::int64_t HandsPlanned() const;
  // Workers Run uses: the setting, or the machine's cores, and never more than there are runs.
  std::int32_t Threads() const;

  // One run of the study, on the calling thread.
  static RunOutcome PlayRun(const StudyConfig& config, std::int32_t index,
                            std::atomic<std::int64_t>* progress = nullptr,
                            const TextSink& onText = {});

 private:
  // A counter per worker, each on a cache line of its own, so workers never write to a line
  // another one writes to.
  struct alignas(64) Counter {
    std::atomic<std::int64_t> hands{0};
  };

  StudyConfig config;
  std::vector<Counter> counters;
};
