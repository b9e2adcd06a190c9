/*
 * Plays the runs of a study on worker threads and collects one outcome per run. Workers draw slot
 * numbers from a shared atomic; each run is played by PlayRun with a seed made from its index, and
 * its outcome goes into its own slot. Hands are counted per worker, and HandsDone adds the
 * counters up while Run is at work.
 */
#include "study/PayoutStudy.h"

#include <algorithm>
#include <thread>

#include "study/StudyObserver.h"
#include "study/StudyRun.h"

namespace {
// The text of a run nobody reads: dropped as it is made, so a run keeps no more than a line.
class Discard final : public SimTextSink {
 public:
  bool Write(std::string_view) override { return true; }
};
}  // namespace

// Threads() reads the member config, so config has to stay declared before counters in the class.
PayoutStudy::PayoutStudy(StudyConfig config)
    : config(config), counters(static_cast<std::size_t>(Threads())) {}

std::int32_t PayoutStudy::Threads() const {
  std::int32_t t = config.threads;
  // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1. A setting
  // of 0 on 8 cores with 3 runs gives 3 workers.
  if (t <= 0) t = static_cast<std::int32_t>(std::max(1u, std::thread::hardware_concurrency()));
  return std::clamp(t, 1, std::max(config.runs, 1));
}

std::int64_t PayoutStudy::HandsDone() const {
  std::int64_t done = 0;
  // Relaxed loads are enough for a progress figure: the total may lag a little, and nothing else
  // is ordered by it.
  for (const Counter& c : counters) done += c.hands.load(std::memory_order_relaxed);
  return done;
}

std::int64_t PayoutStudy::HandsPlanned() const {
  return static_cast<std::int64_t>(config.runs) * config.sim.iteration;
}

RunOutcome PayoutStudy::PlayRun(const StudyConfig& config, std::int32_t index,
                                std::atomic<std::int64_t>* progress, RunText* text) {
  StudyObserver observer(config.sim.iteration, config.batches, config.curvePoints, progress);
  // The seed depends on the index alone: base 100 and index 3 give 103, whichever thread plays the
  // run.
  const std::uint64_t seed = config.seed + static_cast<std::uint64_t>(index);
  StudyRun one(config, seed, &observer);
  Discard discard;
  one.run.SetOutput(text != nullptr ? static_cast<SimTextSink*>(text) : &discard);
  one.run.RunToEnd();
  // Has to come before the observer's results are taken below; batches and curve are moved out, so
  // the observer is spent afterwards.
  observer.Finish(one.slot);

  RunOutcome out;
  out.index = index;
  out.seed = seed;
  out.steps = one.run.scapeCount;
  out.figures = observer.figures;
  out.batches = std::move(observer.batches);
  out.curve = std::move(observer.curve);
  out.stats = one.slot.stats;
  out.lastLine = one.run.LastLine();
  out.stepLimit = one.run.StoppedByStepLimit();
  out.outputFailed = one.run.OutputFailed();
  // Finish is reached only if the last line break was written, and either failure marks the run.
  if (text != nullptr && !out.outputFailed)
    out.outputFailed = !text->Write("\n") || !text->Finish();
  return out;
}

std::vector<RunOutcome> PayoutStudy::Run(const TextSinks& texts) {
  for (Counter& c : counters) c.hands.store(0, std::memory_order_relaxed);
  std::vector<RunOutcome> outcomes(static_cast<std::size_t>(config.runs));
  std::atomic<std::int32_t> next{0};
  std::atomic<bool> failed{false};
  auto work = [&](Counter& counter) {
    // fetch_add gives each slot to exactly one worker, and the vector already has its full size,
    // so outcomes are written without a lock. With firstRun 10 and 3 runs, slots 0 to 2 are runs
    // 10 to 12.
    for (std::int32_t slot; (slot = next.fetch_add(1, std::memory_order_relaxed)) < config.runs;) {
      const std::int32_t i = config.firstRun + slot;
      RunOutcome& out = outcomes[static_cast<std::size_t>(slot)];
      out.index = i;
      out.seed = config.seed + static_cast<std::uint64_t>(i);
      if (failed.load(std::memory_order_relaxed)) {
        out.outputFailed = true;  // not played: an output failed before its turn
        continue;
      }
      // Called on the worker threads, possibly several at once, so the factory must allow that. A
      // null result counts as a failed output.
      std::unique_ptr<RunText> text = texts ? texts(i) : nullptr;
      if (texts && text == nullptr) {
        out.outputFailed = true;
      } else {
        out = PlayRun(config, i, &counter.hands, text.get());
      }
      if (out.outputFailed) failed = true;
    }
  };
  {
    std::vector<std::jthread> workers;
    workers.reserve(counters.size());
    // std::ref is needed because a thread copies its arguments, and a Counter holding an atomic
    // cannot be copied.
    for (Counter& c : counters) workers.emplace_back(work, std::ref(c));
  }  // the workers join here
  return outcomes;
}

StudySummary PayoutStudy::Measure(const StudyConfig& config) {
  return StudySummary::Of(config, PayoutStudy(config).Run());
}
