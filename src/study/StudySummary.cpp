/*
 * Folds the outcomes of the runs into one summary, summing first because the payout figures are
 * derived from the pooled totals.
 */
#include "study/StudySummary.h"

StudySummary StudySummary::Of(const StudyConfig& config, const std::vector<RunOutcome>& outcomes) {
  StudySummary s;
  s.config = config;
  s.runs = static_cast<std::int32_t>(outcomes.size());
  std::vector<RtpSample> units;
  for (const RunOutcome& o : outcomes) {
    s.steps += o.steps;
    if (o.stepLimit) s.cutRuns += 1;
    s.pooled.Add(o.figures);
    units.push_back({o.figures.hands, o.figures.taken, o.figures.paid});
  }
  s.figures = PayoutFigures::Of(s.pooled, config.bet);
  s.fromBatches = outcomes.size() == 1;
  // front() is reached only with exactly one outcome; an empty list passes on empty units.
  s.rtp = RtpInterval::Of(s.fromBatches ? outcomes.front().batches : units);
  return s;
}
