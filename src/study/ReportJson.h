#pragma once

#include <optional>
#include <string>
#include <vector>

#include "study/RunOutcome.h"
#include "study/StudyConfig.h"
#include "study/StudySummary.h"

// The study's figures as JSON for a script: the settings, the pooled figures and each run's
// own, with the sums they come from. Shares and returns are fractions; a figure with nothing to
// divide by is null. It is also a shard: each run's integer sums, batches and curve are there
// exactly, so the JSONs of studies cut into pieces (StudyConfig.firstRun) pool into the JSON of
// the whole study.
class ReportJson {
 public:
  // Changes whenever a shard of one version could not be pooled with one of another.
  static constexpr int formatVersion = 1;
  static const char* Program();  // "bingo-sim" and the program's version

  static std::string Text(const StudySummary& summary, const std::vector<RunOutcome>& outcomes);

  // What a shard holds: its settings (runs and firstRun those of the shard) and its runs.
  struct Shard {
    StudyConfig config;
    std::vector<RunOutcome> outcomes;
    std::string key;  // the settings that change the figures, all but runs and firstRun
  };
  // Reads a shard Text wrote; none, with the reason in why, for anything else.
  static std::optional<Shard> Read(const std::string& text, std::string& why);
};
