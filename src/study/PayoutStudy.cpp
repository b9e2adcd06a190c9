#include "study/PayoutStudy.h"

#include <algorithm>
#include <thread>

#include "study/StudyObserver.h"
#include "study/StudyRun.h"

PayoutStudy::PayoutStudy(StudyConfig config)
    : config(config), counters(static_cast<std::size_t>(Threads())) {}

std::int32_t PayoutStudy::Threads() const {
  std::int32_t t = config.threads;
  if (t <= 0) t = static_cast<std::int32_t>(std::max(1u, std::thread::hardware_concurrency()));
  return std::clamp(t, 1, std::max(config.runs, 1));
}

std::int64_t PayoutStudy::HandsDone() const {
  std::int64_t done = 0;
  for (const Counter& c : counters) done += c.hands.load(std::memory_order_relaxed);
  return done;
}

std::int64_t PayoutStudy::HandsPlanned() const {
  return static_cast<std::int64_t>(config.runs) * config.sim.iteration;
}

RunOutcome PayoutStudy::PlayRun(const StudyConfig& config, std::int32_t index,
                                std::atomic<std::int64_t>* progress, const TextSink& onText) {
  StudyObserver observer(config.sim.iteration, config.batches, config.curvePoints, progress);
  const std::uint64_t seed = config.seed + static_cast<std::uint64_t>(index);
  StudyRun one(config, seed, &observer);
  one.run.RunToEnd();
  observer.Finish(one.slot);
  if (onText) onText(index, one.Output());

  RunOutcome out;
  out.index = index;
  out.seed = seed;
  out.steps = one.run.scapeCount;
  out.figures = observer.figures;
  out.batches = std::move(observer.batches);
  out.curve = std::move(observer.curve);
  out.stats = one.slot.stats;
  const std::string& text = one.run.Text();
  out.lastLine = text.substr(text.rfind('\n') + 1);
  return out;
}

std::vector<RunOutcome> PayoutStudy::Run(const TextSink& onText) {
  for (Counter& c : counters) c.hands.store(0, std::memory_order_relaxed);
  std::vector<RunOutcome> outcomes(static_cast<std::size_t>(config.runs));
  std::atomic<std::int32_t> next{0};
  auto work = [&](Counter& counter) {
    for (std::int32_t i; (i = next.fetch_add(1, std::memory_order_relaxed)) < config.runs;) {
      outcomes[static_cast<std::size_t>(i)] = PlayRun(config, i, &counter.hands, onText);
    }
  };
  {
    std::vector<std::jthread> workers;
    workers.reserve(counters.size());
    for (Counter& c : counters) workers.emplace_back(work, std::ref(c));
  }  // the workers join here
  return outcomes;
}
