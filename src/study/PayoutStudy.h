#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "sim/SimTextSink.h"
#include "study/RunOutcome.h"
#include "study/StudyConfig.h"
#include "study/StudySummary.h"

// Plays the runs of a study on a pool of threads. Each run has its own engine and services
// (StudyRun) and its own observer; the threads share only the index of the next run and the
// slots the outcomes go to, so the outcomes depend on the settings alone, never on the number
// of threads or on which thread played which run.
class PayoutStudy {
 public:
  // Where one run's text goes while the run makes it, on the worker thread that plays the run:
  // the header, then a line break and a line for each report, then Finish with the final line
  // break. A write that fails ends that run and the study starts no further run.
  class RunText : public SimTextSink {
   public:
    virtual bool Finish() = 0;
  };
  using TextSinks = std::function<std::unique_ptr<RunText>(std::int32_t index)>;

  explicit PayoutStudy(StudyConfig config);

  // Plays every run; blocks until all have ended. Outcomes in run order. Without text sinks the
  // runs' texts are not kept at all, only each run's last line.
  std::vector<RunOutcome> Run(const TextSinks& texts = {});

  // Hands played so far over all runs; any thread may ask while Run is under way.
  std::int64_t HandsDone() const;
  std::int64_t HandsPlanned() const;
  // Workers Run uses: the setting, or the machine's cores, and never more than there are runs.
  std::int32_t Threads() const;

  // One run of the study, on the calling thread.
  static RunOutcome PlayRun(const StudyConfig& config, std::int32_t index,
                            std::atomic<std::int64_t>* progress = nullptr, RunText* text = nullptr);

  // The study's summary, as bingo-sim --runs R --report prints it: for a figure to be checked
  // against runs made now, e.g. the return to player with its 95% interval (summary.rtp).
  static StudySummary Measure(const StudyConfig& config);

 private:
  // A counter per worker, each on a cache line of its own, so workers never write to a line
  // another one writes to.
  struct alignas(64) Counter {
    std::atomic<std::int64_t> hands{0};
  };

  StudyConfig config;
  std::vector<Counter> counters;
};
