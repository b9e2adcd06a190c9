/*
 * Renders a list of study summaries as CSV and as an SVG chart. Options is the one list of
 * configuration columns: Table prints all of them, while Svg uses Varying to pick those that
 * differ and builds its title and labels from them. Both keep the order of the studies given.
 * Figures that are not finite become empty cells in the table and are left undrawn in the chart.
 */
#include "study/SweepReport.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <functional>

#include "engine/SlotConf.h"

namespace {

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
  char buf[512];
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(buf, sizeof buf, format, args);
  va_end(args);
  // As vsnprintf may return more than was written, or a negative number, the length is held to the
  // 511 characters buf can carry.
  return std::string(buf, static_cast<std::size_t>(std::clamp(n, 0, 511)));
}

// A percentage with four decimals; empty when there is none.
std::string Percent(double v) {
  // Infinity is left blank as well as NaN, so the column holds only plain numbers.
  return std::isfinite(v) ? Format("%.4f", 100 * v) : "";
}

// The options of a configuration, by their bingo-sim names, as the table and the picture show
// them.
struct Option {
  const char* name;
  std::function<std::string(const StudyConfig&)> value;
};

// Built once, on the first call, and kept for the life of the program, which is why Varying may
// hand out pointers into it. The order here is the column order of the table and the order within
// a label.
const std::vector<Option>& Options() {
  static const std::vector<Option> all = {
      {"seed", [](const StudyConfig& c) { return std::to_string(c.seed); }},
      {"hands", [](const StudyConfig& c) { return std::to_string(c.sim.iteration); }},
      {"max-steps", [](const StudyConfig& c) { return std::to_string(c.sim.escapeLimit); }},
      {"auto-extra",
       [](const StudyConfig& c) { return std::to_string(SlotConf::MainBalls + c.sim.extraCount); }},
      {"bet", [](const StudyConfig& c) { return std::to_string(c.bet); }},
      {"cards", [](const StudyConfig& c) { return std::to_string(c.cards); }},
      {"credit",
       [](const StudyConfig& c) { return c.credit ? std::to_string(*c.credit) : std::string(); }},
      {"debug-pattern",
       [](const StudyConfig& c) {
         // A negative pattern means none is forced, so the cell stays empty.
         return c.debugPattern >= 0 ? std::to_string(c.debugPattern) : std::string();
       }},
      {"pick-bonus", [](const StudyConfig& c) { return std::string(c.pickBonus ? "yes" : "no"); }},
  };
  return all;
}

// The options whose value is not the same in every study.
std::vector<const Option*> Varying(const std::vector<StudySummary>& studies) {
  std::vector<const Option*> out;
  for (const Option& o : Options()) {
    for (const StudySummary& s : studies) {
      // Comparing with the first study is enough: if no study differs from it, all are equal. Bets
      // of 1, 1 and 2 list the option at the third study. With no studies the loop body, and so
      // front(), is never reached.
      if (o.value(s.config) != o.value(studies.front().config)) {
        out.push_back(&o);
        break;
      }
    }
  }
  return out;
}

// Works on one character at a time, so the ampersand of an inserted entity is not escaped again.
// The result is meant for element text, not for attribute values, as quotes pass unchanged.
std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else
      out += c;
  }
  return out;
}

}  // namespace

std::string SweepReport::Table(const std::vector<StudySummary>& studies) {
  std::string out;
  for (const Option& o : Options()) out += std::string(o.name) + ",";
  // These headings must match, in number and order, the cells appended for each study below.
  // Nothing is quoted, so neither a heading nor a value may contain a comma.
  out +=
      "runs,hands played,return to player (%),95% low (%),95% high (%),hands that paid (%),"
      "extra balls per hand,sd of a hand (bets),jackpot share of payout (%)\n";
  for (const StudySummary& s : studies) {
    for (const Option& o : Options()) out += o.value(s.config) + ",";
    out += Format("%" PRId32 ",%" PRId64 ",", s.runs, s.pooled.hands);
    out += Percent(s.figures.rtp) + "," + Percent(s.rtp.low) + "," + Percent(s.rtp.high) + "," +
           Percent(s.figures.payingShare) + ",";
    out +=
        (std::isfinite(s.figures.extraPerHand) ? Format("%.4f", s.figures.extraPerHand) : "") + ",";
    out += (std::isfinite(s.figures.netSdBets) ? Format("%.4f", s.figures.netSdBets) : "") + ",";
    out += Percent(s.figures.jackpotShare) + "\n";
  }
  return out;
}

std::string SweepReport::Svg(const std::vector<StudySummary>& studies) {
  constexpr double width = 960, height = 540, left = 80, right = 24, top = 64, bottom = 120;
  // The margins leave a plot of 856 by 356 units; the wide bottom one takes the slanted labels.
  constexpr double plotW = width - left - right, plotH = height - top - bottom;
  const std::vector<const Option*> varying = Varying(studies);
  auto label = [&](const StudySummary& s) {
    std::string out;
    for (const Option* o : varying) {
      if (!out.empty()) out += ", ";
      // With a single varying option the chart's title already names it, so the label is the bare
      // value.
      out += varying.size() == 1 ? o->value(s.config)
                                 : std::string(o->name) + " " + o->value(s.config);
    }
    return out.empty() ? std::string("all") : out;
  };

  double lo = INFINITY, hi = -INFINITY;
  for (const StudySummary& s : studies) {
    for (double v : {s.rtp.rtp, s.rtp.low, s.rtp.high}) {
      if (std::isfinite(v)) lo = std::min(lo, 100 * v), hi = std::max(hi, 100 * v);
    }
  }
  // No study had a finite figure, so a plain 0 to 100 scale stands in for the infinite bounds.
  if (!std::isfinite(lo)) lo = 0, hi = 100;
  // The floor of 0.5 on each side keeps hi - lo at 1 or more, so y and the logarithm below never
  // meet a zero range even when all values are equal.
  const double pad = std::max((hi - lo) * 0.08, 0.5);
  lo -= pad;
  hi += pad;
  const double n = static_cast<double>(studies.size());
  // Centres each study in its own slot: with 4 studies a slot is 214 wide and the first sits at 80
  // + 107 = 187.
  auto x = [&](std::size_t i) { return left + plotW * (static_cast<double>(i) + 0.5) / n; };
  // SVG's y grows downwards, hence hi - percent: hi lands on the top edge and lo on the bottom
  // one.
  auto y = [&](double percent) { return top + plotH * (hi - percent) / (hi - lo); };

  std::string out = Format(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%g\" height=\"%g\" viewBox=\"0 0 %g %g\" "
      "font-family=\"DejaVu Sans, sans-serif\" font-size=\"13\">\n",
      width, height, width, height);
  out += Format("<rect width=\"%g\" height=\"%g\" fill=\"white\"/>\n", width, height);
  std::string axis;
  for (const Option* o : varying) axis += (axis.empty() ? "" : ", ") + std::string(o->name);
  out += Format(
      "<text x=\"%g\" y=\"28\" font-size=\"16\" font-weight=\"bold\">Return to player by %s: "
      "%zu configurations</text>\n",
      left, axis.empty() ? "configuration" : axis.c_str(), studies.size());
  // Picks the smallest step of 1, 2, 5 or 10 times a power of ten that is at least a sixth of the
  // range. A range of 90 to 97 gives raw 1.17, power 1 and step 2, so lines at 90, 92, 94 and 96.
  const double raw = (hi - lo) / 6;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  double yStep = 10 * power;
  for (double m : {1.0, 2.0, 5.0}) {
    if (m * power >= raw) {
      yStep = m * power;
      break;
    }
  }
  for (double v = std::ceil(lo / yStep) * yStep; v <= hi; v += yStep) {
    // The label is rounded back to a multiple of yStep, as repeated adding lets v drift slightly.
    out += Format(
        "<line x1=\"%g\" y1=\"%.1f\" x2=\"%g\" y2=\"%.1f\" stroke=\"#e4e4e4\"/>"
        "<text x=\"%g\" y=\"%.1f\" text-anchor=\"end\">%g</text>\n",
        left, y(v), left + plotW, y(v), left - 8, y(v) + 4, std::round(v / yStep) * yStep);
  }
  for (std::size_t i = 0; i < studies.size(); ++i) {
    const StudySummary& s = studies[i];
    // Drawn ahead of the dot so that the dot lies on top; a study without an interval can still
    // show its dot.
    if (std::isfinite(s.rtp.low)) {
      out += Format(
          "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"#1f77b4\" "
          "stroke-width=\"2\"/>\n",
          x(i), y(100 * s.rtp.low), x(i), y(100 * s.rtp.high));
    }
    if (std::isfinite(s.rtp.rtp)) {
      out += Format("<circle cx=\"%.1f\" cy=\"%.1f\" r=\"4\" fill=\"black\"/>\n", x(i),
                    y(100 * s.rtp.rtp));
    }
    // Anchored at its end and turned by -40 degrees, the label finishes under its study and runs
    // down to the left, clear of the next one's start.
    out +=
        Format("<text transform=\"translate(%.1f %g) rotate(-40)\" text-anchor=\"end\">%s</text>\n",
               x(i) + 4, top + plotH + 16, Escape(label(s)).c_str());
  }
  out += Format(
      "<rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" fill=\"none\" stroke=\"black\"/>\n", left,
      top, plotW, plotH);
  out += Format(
      "<text transform=\"translate(22 %g) rotate(-90)\" text-anchor=\"middle\">"
      "return to player (%%), 95%% interval</text>\n",
      top + plotH / 2);
  out += "</svg>\n";
  return out;
}
