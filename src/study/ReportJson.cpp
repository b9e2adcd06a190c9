#include "study/ReportJson.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>

#include "engine/SlotConf.h"

namespace {

// Appends JSON members to one object at a time; the caller opens and closes the braces.
class Members {
 public:
  explicit Members(std::string& out) : out(out) {}

  Members& Int(const char* key, std::int64_t v) { return Raw(key, std::to_string(v)); }
  Members& Real(const char* key, double v) {
    if (std::isnan(v) || std::isinf(v)) return Raw(key, "null");
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return Raw(key, buf);
  }
  Members& Text(const char* key, std::string_view v) {
    // Only names of this program's own go here: no quote or backslash to escape.
    return Raw(key, "\"" + std::string(v) + "\"");
  }
  Members& Raw(const char* key, const std::string& value) {
    if (!first) out += ", ";
    first = false;
    out += '"';
    out += key;
    out += "\": ";
    out += value;
    return *this;
  }

 private:
  std::string& out;
  bool first = true;
};

std::string Interval(const RtpInterval& r, const char* units) {
  std::string out = "{";
  Members(out)
      .Real("value", r.rtp)
      .Real("low", r.low)
      .Real("high", r.high)
      .Int("units", r.units)
      .Text("from", units);
  return out + "}";
}

// The figures of some hands: sums and what is derived from them.
std::string Figures(const HandFigures& h, std::int32_t bet, std::int64_t steps,
                    const std::string& interval) {
  const PayoutFigures f = PayoutFigures::Of(h, bet);
  std::string prizes = "[";
  for (std::size_t d = 0; d < HandFigures::prizeIds; ++d) {
    if (d > 0) prizes += ", ";
    prizes += "{";
    Members(prizes)
        .Int("id", static_cast<std::int64_t>(d))
        .Text("name", SlotConf::prizeName[d])
        .Int("count", h.prizeCount[d])
        .Real("per1000Hands", f.prizePer1000[d])
        .Int("credits", h.prizeCredit[d])
        .Real("shareOfPaid", f.prizeShare[d]);
    prizes += "}";
  }
  prizes += "]";
  std::string jackpot = "{";
  Members(jackpot)
      .Int("count", h.jackpots)
      .Real("perMillionHands", f.jackpotPerMillion)
      .Int("credits", h.jackpotCredit)
      .Real("shareOfPaid", f.jackpotShare);
  jackpot += "}";
  std::string bonus = "{";
  Members(bonus)
      .Int("picks", h.bonusPicks)
      .Real("per1000Hands", f.bonusPer1000)
      .Int("credits", h.bonusCredit)
      .Real("shareOfPaid", f.bonusShare);
  bonus += "}";

  std::string out = "{";
  Members(out)
      .Int("hands", h.hands)
      .Int("steps", steps)
      .Int("taken", h.taken)
      .Int("paid", h.paid)
      .Raw("rtp", interval)
      .Int("payingHands", h.payingHands)
      .Real("payingShare", f.payingShare)
      .Int("earlyHands", h.earlyHands)
      .Real("earlyShareOfPaying", f.earlyShare)
      .Int("extraHands", h.extraHands)
      .Int("extraBalls", h.extraBalls)
      .Real("extraBallsPerHand", f.extraPerHand)
      .Int("extraCost", h.extraCost)
      .Real("extraShareOfTaken", f.extraTakenShare)
      .Int("extraGain", h.extraGain)
      .Real("extraReturn", f.extraReturn)
      .Raw("prizes", prizes)
      .Raw("jackpot", jackpot)
      .Raw("bonus", bonus)
      .Int("netSum", h.netSum)
      .Real("netSquares", h.netSquares)
      .Real("netSdBets", f.netSdBets)
      .Int("largestWin", h.largestWin)
      .Real("largestWinBets", f.largestWinBets);
  return out + "}";
}

}  // namespace

std::string ReportJson::Text(const StudySummary& s, const std::vector<RunOutcome>& outcomes) {
  const StudyConfig& c = s.config;
  std::string out = "{\n  \"settings\": {";
  Members(out)
      .Int("runs", s.runs)
      .Raw("seed", std::to_string(c.seed))
      .Int("hands", c.sim.iteration)
      .Int("maxSteps", c.sim.escapeLimit)
      .Int("extraCount", c.sim.extraCount)
      .Int("every", c.sim.lineEvery)
      .Int("bet", c.bet)
      .Int("cards", c.cards)
      .Raw("credit", c.credit ? std::to_string(*c.credit) : "null")
      .Raw("debugPattern", c.debugPattern >= 0 ? std::to_string(c.debugPattern) : "null")
      .Int("batches", c.batches)
      .Raw("pickBonus", c.pickBonus ? "true" : "false");
  out += "},\n  \"pooled\": ";
  out += Figures(s.pooled, c.bet, s.steps, Interval(s.rtp, s.fromBatches ? "batches" : "runs"));
  out += ",\n  \"runs\": [";
  for (const RunOutcome& o : outcomes) {
    out += o.index == 0 ? "\n    {" : ",\n    {";
    Members(out)
        .Int("run", o.index)
        .Raw("seed", std::to_string(o.seed))
        .Raw("figures",
             Figures(o.figures, c.bet, o.steps, Interval(RtpInterval::Of(o.batches), "batches")))
        .Text("line", o.lastLine)
        .Raw("cutByStepLimit", o.stepLimit ? "true" : "false");
    out += "}";
  }
  out += "\n  ]\n}\n";
  return out;
}
