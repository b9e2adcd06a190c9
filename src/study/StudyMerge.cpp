/*
 * Collects shards by their settings and checks that the pieces of each study fit together without
 * overlap or gap. Add files a shard's runs under the key that ReportJson::Read returns; Pool then
 * sorts each group by run number, rejects repeated or absent runs, and moves the outcomes into
 * whole studies. The Add calls come before Pool, which empties the groups when it succeeds.
 */
#include "study/StudyMerge.h"

#include <algorithm>
#include <tuple>

#include "engine/SlotConf.h"

namespace {

// Holds every setting of the shard key, so a setting added there belongs here too. An absent
// credit sorts as the lowest number.
auto Order(const StudyConfig& c) {
  return std::make_tuple(c.seed, c.sim.iteration, c.sim.escapeLimit, c.sim.extraCount, c.bet,
                         c.cards, c.pickBonus, c.credit.value_or(INT32_MIN), c.debugPattern,
                         c.sim.lineEvery, c.batches, c.curvePoints);
}

// "2, 4 to 6" for the run numbers from..to missing, given the ones present in order.
std::string Missing(const std::vector<std::int32_t>& present, std::int32_t runs) {
  std::string out;
  auto add = [&](std::int32_t a, std::int32_t b) {
    if (a > b) return;
    if (!out.empty()) out += ", ";
    out += std::to_string(a);
    if (b > a) out += " to " + std::to_string(b);
  };
  // next is the lowest run not yet accounted for: with 0, 1, 3 and 7 present of 8 runs, 3 adds "2"
  // and 7 adds "4 to 6".
  std::int32_t next = 0;
  for (std::int32_t i : present) {
    add(next, i - 1);
    next = i + 1;
  }
  add(next, runs - 1);
  return out;
}

}  // namespace

std::string StudyMerge::Options(const StudyConfig& c) {
  const StudyConfig d;
  std::string out =
      "--seed " + std::to_string(c.seed) + " --hands " + std::to_string(c.sim.iteration);
  if (c.sim.escapeLimit != d.sim.escapeLimit)
    out += " --max-steps " + std::to_string(c.sim.escapeLimit);
  if (c.sim.extraCount != d.sim.extraCount)
    out += " --auto-extra " + std::to_string(SlotConf::MainBalls + c.sim.extraCount);
  if (c.bet != d.bet) out += " --bet " + std::to_string(c.bet);
  if (c.cards != d.cards) out += " --cards " + std::to_string(c.cards);
  if (c.credit) out += " --credit " + std::to_string(*c.credit);
  if (c.debugPattern >= 0) out += " --debug-pattern " + std::to_string(c.debugPattern);
  if (c.sim.lineEvery != d.sim.lineEvery) out += " --every " + std::to_string(c.sim.lineEvery);
  if (c.pickBonus) out += " --pick-bonus";
  return out;
}

bool StudyMerge::Add(const std::string& name, const std::string& text, std::string& why) {
  std::optional<ReportJson::Shard> shard = ReportJson::Read(text, why);
  if (!shard) return false;
  Group& g = groups[shard->key];
  // Equal keys mean equal settings, so overwriting changes just runs and firstRun, which Pool sets
  // anew.
  g.config = shard->config;
  g.pieces.push_back({name, shard->config.firstRun, shard->config.runs});
  for (RunOutcome& o : shard->outcomes) g.outcomes.push_back(std::move(o));
  return true;
}

std::optional<std::vector<StudyMerge::Study>> StudyMerge::Pool(std::int32_t expectedRuns,
                                                               std::string& why) {
  std::vector<Study> out;
  for (auto& [key, g] : groups) {
    std::sort(g.pieces.begin(), g.pieces.end(),
              [](const Piece& a, const Piece& b) { return a.first < b.first; });
    // Sorted by first run, neighbours are enough to find an overlap: a piece of 5 runs from 0
    // clashes with one starting at 4, since 4 < 0 + 5.
    for (std::size_t i = 1; i < g.pieces.size(); ++i) {
      const Piece& a = g.pieces[i - 1];
      const Piece& b = g.pieces[i];
      if (b.first < a.first + a.runs) {
        why = "run " + std::to_string(b.first) + " of the study " + Options(g.config) +
              " is in both " + a.name + " and " + b.name;
        return std::nullopt;
      }
    }
    std::sort(g.outcomes.begin(), g.outcomes.end(),
              [](const RunOutcome& a, const RunOutcome& b) { return a.index < b.index; });
    std::vector<std::int32_t> present;
    present.reserve(g.outcomes.size());
    for (const RunOutcome& o : g.outcomes) present.push_back(o.index);
    // Without expectedRuns the highest run present sets the size, so it takes expectedRuns to
    // reveal a shard absent at the end. back() needs a run, which Read's demand for at least one
    // provides.
    const std::int32_t runs = expectedRuns > 0 ? expectedRuns : present.back() + 1;
    if (present.back() >= runs) {
      why = "the study " + Options(g.config) + " has run " + std::to_string(present.back()) +
            ", beyond the " + std::to_string(runs) + " runs asked for";
      return std::nullopt;
    }
    // With no repeats and none beyond runs - 1, an equal count means exactly 0 to runs - 1.
    if (static_cast<std::int32_t>(present.size()) != runs) {
      why = "the study " + Options(g.config) + " lacks runs " + Missing(present, runs) +
            " of 0 to " + std::to_string(runs - 1);
      return std::nullopt;
    }
    Study s{g.config, std::move(g.outcomes)};
    s.config.runs = runs;
    s.config.firstRun = 0;
    out.push_back(std::move(s));
  }
  // The map walks its keys as text, where seed 10 comes before seed 2; Order compares them as
  // numbers.
  std::sort(out.begin(), out.end(),
            [](const Study& a, const Study& b) { return Order(a.config) < Order(b.config); });
  groups.clear();
  return out;
}
