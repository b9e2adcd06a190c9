/*
 * Lays a finished summary out as plain text and computes almost nothing itself. Text opens with
 * the line from Title, adds one Row per figure, then a table with a line per prize. Numbers pass
 * through Number or Percent, which turn NaN into "n/a", so a figure that could not be computed
 * still gets its line. Format does the printf work underneath and holds at most 255 characters a
 * call.
 */
#include "study/StudyReport.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "engine/SlotConf.h"

namespace {

// The attribute has the compiler check each call's arguments against its format string, which a
// variadic function would otherwise take unchecked.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
  char buf[256];
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(buf, sizeof buf, format, args);
  va_end(args);
  // vsnprintf returns the length the whole text would need, or a negative number on failure. The
  // clamp keeps to what buf holds: a text of 300 characters comes back as its first 255, a failure
  // as an empty string.
  return std::string(buf, static_cast<std::size_t>(std::clamp(n, 0, 255)));
}

// A number with the given decimals, "n/a" when there is none; scaled (100 for a percentage).
std::string Number(double v, int decimals, double scale = 1) {
  // With two decimals and scale 100, 0.9532 becomes "95.32".
  return std::isnan(v) ? std::string("n/a") : Format("%.*f", decimals, v * scale);
}

// A percentage with its sign, or "n/a" alone.
std::string Percent(double v) {
  return std::isnan(v) ? "n/a" : Format("%.2f %%", 100 * v);
}

void Row(std::string& out, const char* label, const std::string& value, const char* unit = "",
         const std::string& note = {}) {
  out += Format("%-36s %14s", label, value.c_str());
  // Relies on the exact text Number returns for NaN, so that no unit follows a missing figure;
  // change the two together.
  if (*unit != '\0' && value != "n/a") out += Format(" %s", unit);
  // The starred width pads an empty string, giving 4 spaces ahead of the note, or 3 after a unit.
  if (!note.empty()) out += Format("%*s%s", *unit == '\0' ? 4 : 3, "", note.c_str());
  while (!out.empty() && out.back() == ' ') out.pop_back();
  out += '\n';
}

}  // namespace

std::string StudyReport::Title(const StudySummary& s) {
  const StudyConfig& c = s.config;
  // A default-constructed configuration supplies the value to compare with, so the title follows
  // if the default step limit changes.
  const StudyConfig defaults;
  std::string out;
  // What was played, when the step limit cut runs short of what was asked.
  std::string played;
  if (s.cutRuns > 0) {
    played = Format(" (%" PRId64 " played: the step limit ended %" PRId32 " %s early)",
                    s.pooled.hands, s.cutRuns, s.cutRuns == 1 ? "run" : "runs");
  }
  // Runs take consecutive seeds: seed 100 with firstRun 5 and 3 runs reads "seeds 105 to 107".
  const std::uint64_t first = c.seed + static_cast<std::uint64_t>(c.firstRun);
  if (s.runs == 1) {
    out += Format("1 run of %" PRId32 " hands%s, seed %" PRIu64, c.sim.iteration, played.c_str(),
                  first);
  } else {
    out += Format("%" PRId32 " runs of %" PRId32 " hands%s, seeds %" PRIu64 " to %" PRIu64, s.runs,
                  c.sim.iteration, played.c_str(), first,
                  first + static_cast<std::uint64_t>(s.runs - 1));
  }
  out += Format("; bet %" PRId32 " on %" PRId32 " cards, extra balls up to %" PRId32, c.bet,
                SlotConf::CardCount, SlotConf::MainBalls + c.sim.extraCount);
  // The options left at their defaults go unsaid; any other changes the figures.
  if (c.pickBonus) out += ", bonus picks made";
  // Tests whether a credit was given, not its value, so a given credit of 0 is still named.
  if (c.credit) out += Format(", starting credit %" PRId32, *c.credit);
  if (c.debugPattern >= 0)
    out += Format(", hands forced to debug pattern %" PRId32, c.debugPattern);
  if (c.sim.escapeLimit != defaults.sim.escapeLimit) {
    out += Format(", step limit %" PRId32, c.sim.escapeLimit);
  }
  return out;
}

std::string StudyReport::Text(const StudySummary& s) {
  const StudyConfig& c = s.config;
  const HandFigures& h = s.pooled;
  const PayoutFigures& f = s.figures;
  std::string out = "Payout study: " + Title(s) + "\n\n";

  Row(out, "hands", Format("%" PRId64, h.hands));
  Row(out, "engine steps", Format("%" PRId64, s.steps));
  Row(out, "credit taken", Format("%" PRId64, h.taken), "credits");
  Row(out, "credit paid", Format("%" PRId64, h.paid), "credits");
  std::string interval = "95% interval n/a";
  // A NaN low end stands for no interval at all; the row then keeps the "n/a" note set above.
  if (!std::isnan(s.rtp.low)) {
    const char* units = s.fromBatches ? "batches of hands" : "runs";
    interval = "95% interval " + Number(s.rtp.low, 2, 100) + " to " + Number(s.rtp.high, 2, 100) +
               Format(" %% (t over %" PRId32 " %s", s.rtp.units, units) +
               (s.rtp.TooFew() ? Format("; too few %s for it to mean much)", units) : ")");
  }
  Row(out, "return to player", Number(f.rtp, 2, 100), "%", interval);
  Row(out, "hands that paid anything", Number(f.payingShare, 2, 100), "%");
  Row(out, "  of them with a prize in 30 balls", Number(f.earlyShare, 2, 100), "%");
  Row(out, "extra balls bought per hand", Number(f.extraPerHand, 3));
  Row(out, "extra balls' share of credit taken", Number(f.extraTakenShare, 2, 100), "%");
  Row(out, "return on extra balls", Number(f.extraReturn, 2, 100), "%");
  Row(out, "jackpots per million hands", Number(f.jackpotPerMillion, 2));
  Row(out, "sd of a hand's net result", Number(f.netSdBets, 2), "bets");
  Row(out, "largest single-hand win", Format("%" PRId64, h.largestWin), "credits",
      "(" + Number(f.largestWinBets, 0) + " bets)");

  // Rare prizes read per million hands, where per 1000 they would show only zeros.
  out += Format("\n%-12s %3s %16s %14s %18s %16s\n", "prize", "id", "per 1000 hands", "per million",
                "share of payout", "credits");
  // Takes the rate per 1000 hands and derives the other column by scaling: 0.004 per 1000 also
  // shows as 4.00 per million.
  auto prize = [&](const char* name, const std::string& id, double per1000, double share,
                   std::int64_t credits) {
    out += Format("%-12s %3s %16s %14s %18s %16" PRId64 "\n", name, id.c_str(),
                  Number(per1000, 3).c_str(), Number(per1000, 2, 1000).c_str(),
                  Percent(share).c_str(), credits);
  };
  for (std::size_t d = 0; d < HandFigures::prizeIds; ++d) {
    // Copied into a string to have a terminated text for the %s in the lambda.
    const std::string name(SlotConf::prizeName[d]);
    prize(name.c_str(), std::to_string(d), f.prizePer1000[d], f.prizeShare[d], h.prizeCredit[d]);
  }
  // Divided by 1000 because the lambda expects a rate per 1000 and multiplies it back for the
  // per-million column.
  prize("jackpot", "-", f.jackpotPerMillion / 1000, f.jackpotShare, h.jackpotCredit);
  if (c.pickBonus) prize("bonus picks", "-", f.bonusPer1000, f.bonusShare, h.bonusCredit);
  return out;
}
