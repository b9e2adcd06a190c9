#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "study/ReportJson.h"
#include "study/RunOutcome.h"
#include "study/StudyConfig.h"

// Pools the shards of studies, in any order, into whole studies: one per configuration (the
// settings that change the figures), each with its runs 0 to R - 1 in run order, exactly as the
// study of R runs in one process would have them.
class StudyMerge {
 public:
  struct Study {
    StudyConfig config;  // runs: all of them, firstRun 0
    std::vector<RunOutcome> outcomes;
  };

  // Takes the text of a shard; false, with why, when it is not one this program can pool.
  bool Add(const std::string& name, const std::string& text, std::string& why);

  // The studies in the order of their settings; none, with why, when two shards hold the same
  // run or a study lacks some of its runs. expectedRuns above 0 is how many each must have.
  std::optional<std::vector<Study>> Pool(std::int32_t expectedRuns, std::string& why);

  // A configuration as bingo-sim's options: the seed and hands, then what differs from the
  // defaults ("--seed 1 --hands 600 --bet 2 --pick-bonus").
  static std::string Options(const StudyConfig& config);

 private:
  struct Piece {
    std::string name;
    std::int32_t first = 0;
    std::int32_t runs = 0;
  };
  struct Group {
    StudyConfig config;
    std::vector<Piece> pieces;
    std::vector<RunOutcome> outcomes;
  };
  std::map<std::string, Group> groups;
};
