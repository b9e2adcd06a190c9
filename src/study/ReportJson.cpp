/*
 * Turns a finished study into JSON text and reads that text back as a shard. Text builds an
 * ordered JSON tree from the summary and the run outcomes, and Layout writes it out with its own
 * number format and line breaks. Read checks the format header, then the settings, then each run
 * against them, and takes the stored sums rather than the derived rates. The member names must
 * match between the writing and the reading half. A bad member is thrown as Missing and leaves
 * Read as an empty result with a reason.
 */
#include "study/ReportJson.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/SlotConf.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* formatName = "bingo-sim study";

// A derived figure, to ten significant digits; none for a figure with nothing to divide by.
Json Real(double v) {
  // JSON has no spelling for infinity or not-a-number, so these become null.
  if (!std::isfinite(v)) return nullptr;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.10g", v);
  // Going back through text drops the digits after the tenth: 1.0 / 3 becomes the double nearest
  // 0.3333333333, which RealText then prints with just those ten digits.
  return std::strtod(buf, nullptr);
}

// A real number in as few digits as give it back exactly, and at least ten: a derived figure
// reads as it was rounded, a sum (the net squares) comes back to the bit.
std::string RealText(double v) {
  char buf[32];
  // The first precision that reads back equal wins: 0.5 passes at ten digits, while 0.1 + 0.2
  // fails up to sixteen and falls through to 0.30000000000000004.
  for (int digits = 10; digits < 17; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, v);
    if (std::strtod(buf, nullptr) == v) return buf;
  }
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

Json Interval(const RtpInterval& r, const char* units) {
  return {{"value", Real(r.rtp)},
          {"low", Real(r.low)},
          {"high", Real(r.high)},
          {"units", r.units},
          {"from", units}};
}

Json Samples(const std::vector<RtpSample>& samples) {
  Json out = Json::array();
  // Three bare numbers make an array, so position alone tells hands, taken and paid apart;
  // ReadSamples relies on this order.
  for (const RtpSample& p : samples) out.push_back({p.hands, p.taken, p.paid});
  return out;
}

// The figures of some hands: sums and what is derived from them.
Json Figures(const HandFigures& h, std::int32_t bet, std::int64_t steps, Json interval) {
  const PayoutFigures f = PayoutFigures::Of(h, bet);
  Json prizes = Json::array();
  // ReadFigures finds a prize by its position in the array, not by its id, so the order must stay
  // 0 to prizeIds - 1.
  for (std::size_t d = 0; d < HandFigures::prizeIds; ++d) {
    prizes.push_back({{"id", d},
                      {"name", SlotConf::prizeName[d]},
                      {"count", h.prizeCount[d]},
                      {"per1000Hands", Real(f.prizePer1000[d])},
                      {"credits", h.prizeCredit[d]},
                      {"shareOfPaid", Real(f.prizeShare[d])}});
  }
  return {{"hands", h.hands},
          {"steps", steps},
          {"taken", h.taken},
          {"paid", h.paid},
          {"rtp", std::move(interval)},
          {"payingHands", h.payingHands},
          {"payingShare", Real(f.payingShare)},
          {"earlyHands", h.earlyHands},
          {"earlyShareOfPaying", Real(f.earlyShare)},
          {"extraHands", h.extraHands},
          {"extraBalls", h.extraBalls},
          {"extraBallsPerHand", Real(f.extraPerHand)},
          {"extraCost", h.extraCost},
          {"extraShareOfTaken", Real(f.extraTakenShare)},
          {"extraGain", h.extraGain},
          {"extraReturn", Real(f.extraReturn)},
          {"prizes", std::move(prizes)},
          {"jackpot",
           {{"count", h.jackpots},
            {"perMillionHands", Real(f.jackpotPerMillion)},
            {"credits", h.jackpotCredit},
            {"shareOfPaid", Real(f.jackpotShare)}}},
          {"bonus",
           {{"picks", h.bonusPicks},
            {"per1000Hands", Real(f.bonusPer1000)},
            {"credits", h.bonusCredit},
            {"shareOfPaid", Real(f.bonusShare)}}},
          {"netSum", h.netSum},
          {"netSquares", h.netSquares},  // exact: pooling adds it up again
          {"netSdBets", Real(f.netSdBets)},
          {"largestWin", h.largestWin},
          {"largestWinBets", Real(f.largestWinBets)}};
}

// One line per value, `{"a": 1, "b": [2, 3]}`, names, strings (escaped) and whole numbers as
// the library writes them.
void Inline(std::string& out, const Json& v) {
  if (v.is_object()) {
    out += '{';
    const char* sep = "";
    for (const auto& [key, member] : v.items()) {
      out += sep;
      out += Json(key).dump();
      out += ": ";
      Inline(out, member);
      sep = ", ";
    }
    out += '}';
  } else if (v.is_array()) {
    out += '[';
    const char* sep = "";
    for (const Json& item : v) {
      out += sep;
      Inline(out, item);
      sep = ", ";
    }
    out += ']';
  } else if (v.is_number_float()) {
    out += RealText(v.get<double>());
  } else {
    out += v.dump();
  }
}

// The document: a member a line, and a line per run, so that a diff of two studies reads.
std::string Layout(const Json& doc) {
  std::string out = "{";
  const char* sep = "\n";
  for (const auto& [key, member] : doc.items()) {
    out += sep;
    out += "  " + Json(key).dump() + ": ";
    // Just the top-level runs array is split over lines; the runs count in settings sits inside
    // another member and goes through Inline. With no runs the brackets still close as an empty
    // array.
    if (key == "runs") {
      out += '[';
      const char* runSep = "\n    ";
      for (const Json& run : member) {
        out += runSep;
        Inline(out, run);
        runSep = ",\n    ";
      }
      out += "\n  ]";
    } else {
      Inline(out, member);
    }
    sep = ",\n";
  }
  return out + "\n}\n";
}

// An unset credit and a negative debugPattern are written as null, which Read turns back into none
// and -1. threads is left out, so shards played with different worker counts still get the same
// key.
Json Settings(const StudyConfig& c) {
  return {{"runs", c.runs},
          {"firstRun", c.firstRun},
          {"seed", c.seed},
          {"hands", c.sim.iteration},
          {"maxSteps", c.sim.escapeLimit},
          {"extraCount", c.sim.extraCount},
          {"every", c.sim.lineEvery},
          {"bet", c.bet},
          {"cards", c.cards},
          {"credit", c.credit ? Json(*c.credit) : Json(nullptr)},
          {"debugPattern", c.debugPattern >= 0 ? Json(c.debugPattern) : Json(nullptr)},
          {"batches", c.batches},
          {"curvePoints", c.curvePoints},
          {"pickBonus", c.pickBonus}};
}

// Reading: each member looked up and checked for its kind; a missing or wrong one names itself.
struct Missing {
  std::string what;
};

const Json& At(const Json& object, const char* key) {
  // The check comes first because the library's const operator[] does not allow for an absent key.
  // The reference returned points into object, which must outlive it.
  if (!object.is_object() || !object.contains(key)) throw Missing{key};
  return object[key];
}

std::int64_t Int(const Json& object, const char* key) {
  const Json& v = At(object, key);
  if (!v.is_number_integer()) throw Missing{key};
  return v.get<std::int64_t>();
}

std::int32_t Int32(const Json& object, const char* key) {
  const std::int64_t v = Int(object, key);
  // Checked while still 64 bits wide, since the cast below would change a larger value without
  // notice.
  if (v < INT32_MIN || v > INT32_MAX) throw Missing{key};
  return static_cast<std::int32_t>(v);
}

std::vector<RtpSample> ReadSamples(const Json& object, const char* key) {
  std::vector<RtpSample> out;
  for (const Json& p : At(object, key)) {
    if (!p.is_array() || p.size() != 3 || !p[0].is_number_integer() || !p[1].is_number_integer() ||
        !p[2].is_number_integer()) {
      throw Missing{key};
    }
    out.push_back({p[0].get<std::int64_t>(), p[1].get<std::int64_t>(), p[2].get<std::int64_t>()});
  }
  return out;
}

// Takes back what Figures wrote as sums, picking the counts out of the nested prizes, jackpot and
// bonus members. steps is not part of HandFigures and is read by the caller.
HandFigures ReadFigures(const Json& f) {
  HandFigures h;
  h.hands = Int(f, "hands");
  h.taken = Int(f, "taken");
  h.paid = Int(f, "paid");
  h.payingHands = Int(f, "payingHands");
  h.earlyHands = Int(f, "earlyHands");
  h.extraHands = Int(f, "extraHands");
  h.extraBalls = Int(f, "extraBalls");
  h.extraCost = Int(f, "extraCost");
  h.extraGain = Int(f, "extraGain");
  const Json& prizes = At(f, "prizes");
  if (!prizes.is_array() || prizes.size() != HandFigures::prizeIds) throw Missing{"prizes"};
  for (std::size_t d = 0; d < HandFigures::prizeIds; ++d) {
    h.prizeCount[d] = Int(prizes[d], "count");
    h.prizeCredit[d] = Int(prizes[d], "credits");
  }
  h.jackpots = Int(At(f, "jackpot"), "count");
  h.jackpotCredit = Int(At(f, "jackpot"), "credits");
  h.bonusPicks = Int(At(f, "bonus"), "picks");
  h.bonusCredit = Int(At(f, "bonus"), "credits");
  h.netSum = Int(f, "netSum");
  const Json& squares = At(f, "netSquares");
  // Any number is accepted, not just a float: RealText prints a whole sum such as 25.0 as 25,
  // which parses as an integer.
  if (!squares.is_number()) throw Missing{"netSquares"};
  h.netSquares = squares.get<double>();
  h.largestWin = Int(f, "largestWin");
  return h;
}

}  // namespace

// Joined at compile time, so BC_VERSION must be a string literal. Read compares the whole text, so
// a shard is accepted only by the same program version.
const char* ReportJson::Program() {
  return "bingo-sim " BC_VERSION;
}

std::string ReportJson::Text(const StudySummary& s, const std::vector<RunOutcome>& outcomes) {
  const StudyConfig& c = s.config;
  Json runs = Json::array();
  for (const RunOutcome& o : outcomes) {
    runs.push_back({{"run", o.index},
                    {"seed", o.seed},
                    {"figures", Figures(o.figures, c.bet, o.steps,
                                        Interval(RtpInterval::Of(o.batches), "batches"))},
                    {"line", o.lastLine},
                    {"cutByStepLimit", o.stepLimit},
                    {"batches", Samples(o.batches)},
                    {"curve", Samples(o.curve)}});
  }
  Json settings = Settings(c);
  // This replaces the config's count with the summary's; Read requires it to equal the length of
  // the runs array.
  settings["runs"] = s.runs;
  const Json doc = {
      {"format", {{"name", formatName}, {"version", formatVersion}, {"program", Program()}}},
      {"settings", std::move(settings)},
      {"pooled",
       Figures(s.pooled, c.bet, s.steps, Interval(s.rtp, s.fromBatches ? "batches" : "runs"))},
      {"runs", std::move(runs)}};
  return Layout(doc);
}

std::optional<ReportJson::Shard> ReportJson::Read(const std::string& text, std::string& why) {
  // With exceptions off, a syntax error gives a discarded value instead of a throw, so this call
  // can stay outside the try.
  const Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    why = "not JSON";
    return std::nullopt;
  }
  try {
    const Json* format = doc.is_object() && doc.contains("format") ? &doc["format"] : nullptr;
    // value throws when a member has the wrong type, for instance a number as name; the
    // json::exception handler below turns that into a reason.
    if (format == nullptr || !format->is_object() || format->value("name", "") != formatName) {
      why = "not the JSON of a bingo-sim study";
      return std::nullopt;
    }
    const std::string program = format->value("program", "");
    const int version = format->value("version", -1);
    // A header without a version gives -1, which never equals formatVersion, so it fails here too.
    if (version != formatVersion || program != Program()) {
      why = "made by " + program + " in format " + std::to_string(version) + "; this is " +
            Program() + " in format " + std::to_string(formatVersion);
      return std::nullopt;
    }
    Shard shard;
    const Json& s = At(doc, "settings");
    StudyConfig& c = shard.config;
    c.runs = Int32(s, "runs");
    c.firstRun = Int32(s, "firstRun");
    // Read as unsigned directly, because a seed above the int64 maximum would not survive Int.
    if (!At(s, "seed").is_number_unsigned()) throw Missing{"seed"};
    c.seed = s["seed"].get<std::uint64_t>();
    c.sim.iteration = Int32(s, "hands");
    c.sim.escapeLimit = Int32(s, "maxSteps");
    c.sim.extraCount = Int32(s, "extraCount");
    c.sim.lineEvery = Int32(s, "every");
    c.bet = Int32(s, "bet");
    c.cards = Int32(s, "cards");
    if (!At(s, "credit").is_null()) c.credit = Int32(s, "credit");
    c.debugPattern = At(s, "debugPattern").is_null() ? -1 : Int32(s, "debugPattern");
    c.batches = Int32(s, "batches");
    c.curvePoints = Int32(s, "curvePoints");
    if (!At(s, "pickBonus").is_boolean()) throw Missing{"pickBonus"};
    c.pickBonus = s["pickBonus"].get<bool>();
    // StudyMerge::Pool takes the last run of a group, so a shard without runs must not get
    // through.
    if (c.runs < 1 || c.firstRun < 0) throw Missing{"runs"};
    // What is left after removing the two members that differ between shards is dumped as text, in
    // the order read. Shards with runs 0 to 3 and 4 to 7 of one study thus get equal keys.
    Json key = s;
    key.erase("runs");
    key.erase("firstRun");
    shard.key = key.dump();

    // The runs in order, firstRun onwards, each with its own seed.
    const Json& runs = At(doc, "runs");
    if (!runs.is_array() || static_cast<std::int64_t>(runs.size()) != c.runs) throw Missing{"runs"};
    for (const Json& r : runs) {
      // stats and outputFailed are not in the JSON and keep their defaults.
      RunOutcome o;
      // The outcomes read so far give the position: with firstRun 8 the third run has index 8 + 2
      // = 10 and must carry seed + 10. A run out of order fails the check below.
      o.index = c.firstRun + static_cast<std::int32_t>(shard.outcomes.size());
      o.seed = c.seed + static_cast<std::uint64_t>(o.index);
      if (Int32(r, "run") != o.index || !At(r, "seed").is_number_unsigned() ||
          r["seed"].get<std::uint64_t>() != o.seed) {
        throw Missing{"run"};
      }
      const Json& f = At(r, "figures");
      o.steps = Int(f, "steps");
      o.figures = ReadFigures(f);
      if (!At(r, "line").is_string() || !At(r, "cutByStepLimit").is_boolean())
        throw Missing{"line"};
      o.lastLine = r["line"].get<std::string>();
      o.stepLimit = r["cutByStepLimit"].get<bool>();
      o.batches = ReadSamples(r, "batches");
      o.curve = ReadSamples(r, "curve");
      shard.outcomes.push_back(std::move(o));
    }
    return shard;
  } catch (const Missing& m) {
    why = "its member \"" + m.what + "\" is missing or wrong";
  } catch (const nlohmann::json::exception& e) {
    why = e.what();
  }
  return std::nullopt;
}
