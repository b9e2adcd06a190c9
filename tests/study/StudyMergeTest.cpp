// Shards: a study cut anywhere pools back into the whole study exactly, configurations apart,
// and what cannot be pooled is refused with its reason.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "study/PayoutStudy.h"
#include "study/ReportJson.h"
#include "study/ReportPlot.h"
#include "study/StudyMerge.h"
#include "study/StudyReport.h"
#include "study/SweepReport.h"

namespace {

// Five runs with seeds 31 to 35. Bonus picks and 20 curve points are included so that they too
// must survive the way through JSON.
const StudyConfig base{.sim = {.iteration = 400},
                       .seed = 31,
                       .runs = 5,
                       .threads = 2,
                       .curvePoints = 20,
                       .pickBonus = true};

// The JSON of runs first to first + runs - 1 of a study.
std::string Shard(StudyConfig config, std::int32_t first, std::int32_t runs) {
  // The seed stays that of the whole study: run i is seeded S + i, so moving firstRun is enough,
  // and changing the seed as well would shift the runs twice.
  config.firstRun = first;
  config.runs = runs;
  const std::vector<RunOutcome> outcomes = PayoutStudy(config).Run();
  return ReportJson::Text(StudySummary::Of(config, outcomes), outcomes);
}

// Report, JSON and plot of a study, as one text.
std::string Everything(const StudyConfig& config, const std::vector<RunOutcome>& outcomes) {
  const StudySummary s = StudySummary::Of(config, outcomes);
  return StudyReport::Text(s) + ReportJson::Text(s, outcomes) + ReportPlot::Svg(s, outcomes);
}

// After a refusal studies is empty and why holds the reason.
struct Pooled {
  std::vector<StudyMerge::Study> studies;
  std::string why;
};

Pooled Pool(const std::vector<std::string>& shards, std::int32_t expected = 0) {
  StudyMerge merge;
  Pooled out;
  for (std::size_t i = 0; i < shards.size(); ++i) {
    // Shards are named s0, s1 and so on by position, and a refusal cites those names. The first
    // shard refused ends the pooling, so nothing after it is looked at.
    if (!merge.Add("s" + std::to_string(i), shards[i], out.why)) return out;
  }
  // With expected 0 the range to fill ends at the highest run present; a positive number fixes the
  // range as 0 to expected - 1.
  if (auto studies = merge.Pool(expected, out.why)) out.studies = std::move(*studies);
  return out;
}

TEST(StudyMerge, ShardsCutAnywhereInAnyOrderGiveTheWholeStudy) {
  const std::string whole = Everything(base, PayoutStudy(base).Run());
  // Pairs of first run and number of runs, each cut covering runs 0 to 4 once. The first is a
  // plain round trip through JSON; the third hands over run 4, then run 0, then runs 1 to 3, so
  // the pooled runs must be put back in index order.
  const std::vector<std::vector<std::pair<int, int>>> cuts = {
      {{0, 5}}, {{0, 2}, {2, 3}}, {{4, 1}, {0, 1}, {1, 3}}, {{3, 2}, {1, 1}, {2, 1}, {0, 1}}};
  for (const auto& cut : cuts) {
    std::vector<std::string> shards;
    for (const auto& [first, runs] : cut) shards.push_back(Shard(base, first, runs));
    const Pooled p = Pool(shards);
    ASSERT_EQ(p.studies.size(), 1u) << p.why;
    EXPECT_EQ(p.studies[0].config.runs, 5);
    EXPECT_EQ(Everything(p.studies[0].config, p.studies[0].outcomes), whole) << cut.size();
  }
}

TEST(StudyMerge, AShardSaysWhichRunsItHolds) {
  StudyConfig config = base;
  config.firstRun = 3;
  config.runs = 2;
  const std::vector<RunOutcome> outcomes = PayoutStudy(config).Run();
  ASSERT_EQ(outcomes.size(), 2u);
  EXPECT_EQ(outcomes[0].index, 3);
  EXPECT_EQ(outcomes[1].seed, 35u) << "run i is seeded S + i in a shard too";
  const std::string report = StudyReport::Text(StudySummary::Of(config, outcomes));
  EXPECT_EQ(report.substr(0, report.find(';')),
            "Payout study: 2 runs of 400 hands, seeds 34 to 35");
}

TEST(StudyMerge, ASweepPoolsEachConfigurationApart) {
  StudyConfig other = base;
  other.bet = 3;
  other.sim.extraCount = 0;
  // The other configuration's shards first: the studies still come in the order of settings.
  const Pooled p =
      Pool({Shard(other, 2, 3), Shard(base, 0, 2), Shard(other, 0, 2), Shard(base, 2, 3)});
  ASSERT_EQ(p.studies.size(), 2u) << p.why;
  EXPECT_EQ(Everything(p.studies[0].config, p.studies[0].outcomes),
            Everything(other, PayoutStudy(other).Run()));
  EXPECT_EQ(Everything(p.studies[1].config, p.studies[1].outcomes),
            Everything(base, PayoutStudy(base).Run()));

  std::vector<StudySummary> summaries;
  for (const auto& s : p.studies) summaries.push_back(StudySummary::Of(s.config, s.outcomes));
  const std::string table = SweepReport::Table(summaries);
  EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 3) << table;
  EXPECT_EQ(table.rfind("seed,hands,max-steps,auto-extra,bet,cards,credit,debug-pattern,"
                        "pick-bonus,runs,hands played,return to player (%),",
                        0),
            0u)
      << table;
  // An extraCount of 0 appears as 33, the ball count without extra balls; credit and debug pattern
  // are blank because they are unset, and 5 runs of 400 hands make 2000.
  EXPECT_NE(table.find("\n31,400,5000000,33,3,6,,,yes,5,2000,"), std::string::npos) << table;
  const std::string svg = SweepReport::Svg(summaries);
  EXPECT_NE(svg.find("Return to player by auto-extra, bet"), std::string::npos);
  EXPECT_NE(svg.find(">auto-extra 33, bet 3<"), std::string::npos) << svg;
}

TEST(StudyMerge, WhatCannotBePooledIsRefusedWithItsReason) {
  const std::string first = Shard(base, 0, 2);
  // Each copy starts from a valid shard and gets one change, so the refusal can have no other
  // cause. An ordered_json keeps the members in their written order when dumped.
  nlohmann::ordered_json later = nlohmann::ordered_json::parse(first);
  later["format"]["program"] = "bingo-sim 0.0.1";
  nlohmann::ordered_json broken = nlohmann::ordered_json::parse(first);
  broken["runs"][1].erase("batches");
  nlohmann::ordered_json twice = nlohmann::ordered_json::parse(first);
  // Repeats run 0 inside a single shard. That is refused for its "run" member, unlike a run found
  // in two shards, which is reported with both shard names.
  twice["runs"][1] = twice["runs"][0];
  nlohmann::ordered_json oddName = nlohmann::ordered_json::parse(first);
  // The reason expected for this one is the JSON library's own message, so its exception has to
  // become a refusal instead of escaping.
  oddName["format"]["version"] = "one";
  // Here why is a fragment of the full reason. In the second case runs 0, 1, 3 and 6 are present,
  // so the gaps are 2 and 4 to 5 and the range ends at 6.
  const struct {
    std::vector<std::string> shards;
    std::int32_t expected;
    std::string why;
  } cases[] = {
      {{first, Shard(base, 1, 2)},
       0,
       "run 1 of the study --seed 31 --hands 400 --pick-bonus is in both s0 and s1"},
      {{first, Shard(base, 3, 1), Shard(base, 6, 1)}, 0, "lacks runs 2, 4 to 5 of 0 to 6"},
      {{Shard(base, 1, 2)}, 0, "lacks runs 0 of 0 to 2"},
      {{first}, 4, "lacks runs 2 to 3 of 0 to 3"},
      {{Shard(base, 1, 4)}, 3, "has run 4, beyond the 3 runs asked for"},
      {{later.dump()}, 0, "made by bingo-sim 0.0.1 in format 1; this is bingo-sim "},
      {{"{\"settings\": {}}"}, 0, "not the JSON of a bingo-sim study"},
      {{"Payout study: 2 runs"}, 0, "not JSON"},
      {{broken.dump()}, 0, "its member \"batches\" is missing or wrong"},
      {{twice.dump()}, 0, "its member \"run\" is missing or wrong"},
      {{oddName.dump()}, 0, "type must be number"},
  };
  for (const auto& c : cases) {
    const Pooled p = Pool(c.shards, c.expected);
    // A refusal must leave no study at all, not even the part that would pool.
    EXPECT_TRUE(p.studies.empty()) << c.why;
    EXPECT_NE(p.why.find(c.why), std::string::npos) << p.why;
  }
}

}  // namespace
