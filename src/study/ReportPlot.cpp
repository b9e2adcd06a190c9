/*
 * Draws the study as one SVG string, built by appending formatted pieces. Svg first scans the
 * curves and the pooled interval to fix the axis ranges, then derives two mappings from hands and
 * percent to picture units, which the grid, band, curves and pooled line share. Elements are
 * appended in painting order, since SVG draws later ones over earlier ones, so the pooled line
 * lies on top of the curves. Figures that are not-a-number are skipped, so a study without an
 * interval still gives a picture.
 */
#include "study/ReportPlot.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "study/StudyReport.h"

namespace {

// Picture geometry in SVG user units: the plot area inside the margins.
constexpr double width = 960, height = 540;
constexpr double left = 80, right = 24, top = 64, bottom = 64;
constexpr double plotW = width - left - right, plotH = height - top - bottom;

// clang-format off
constexpr const char* palette[] = {
    "#1f77b4", "#ff7f0e", "#2ca02c", "#d62728", "#9467bd",
    "#8c564b", "#e377c2", "#7f7f7f", "#bcbd22", "#17becf",
};
// clang-format on

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
  char buf[512];
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(buf, sizeof buf, format, args);
  va_end(args);
  // vsnprintf returns the length it wanted, which can exceed the buffer, or a negative number on
  // error; the clamp keeps the copy inside buf. Longer text is cut at 511 bytes, so a curve has to
  // be appended point by point.
  return std::string(buf, static_cast<std::size_t>(std::clamp(n, 0, 511)));
}

// Tick spacing of 1, 2 or 5 times a power of ten, giving about `count` ticks over span.
double TickStep(double span, int count) {
  // span must be above 0 for the logarithm. For 250000 and 6, raw is about 41667 and power 10000;
  // 1 and 2 times that are too small, so the step is 50000.
  const double raw = span / count;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0}) {
    if (m * power >= raw) return m * power;
  }
  return 10 * power;
}

// 250000 as "250k", 2000000 as "2M".
std::string HandsLabel(double v) {
  if (v >= 1e6) return Format("%gM", v / 1e6);
  if (v >= 1e3) return Format("%gk", v / 1e3);
  return Format("%g", v);
}

}  // namespace

std::string ReportPlot::Svg(const StudySummary& s, const std::vector<RunOutcome>& outcomes) {
  // Axes: hands from 0 to the longest run; the return over what the runs show once they have
  // played a tenth of their hands, and the interval, so the first wild hands do not flatten it.
  double maxHands = 1;
  // maxHands starts at 1 so that x never divides by 0, even without curves. Running totals grow,
  // so a curve's last sample has its largest hand count.
  for (const RunOutcome& o : outcomes) {
    if (!o.curve.empty()) maxHands = std::max(maxHands, static_cast<double>(o.curve.back().hands));
  }
  double lo = INFINITY, hi = -INFINITY;
  auto widen = [&](double v) {
    if (std::isfinite(v)) lo = std::min(lo, v), hi = std::max(hi, v);
  };
  for (const RunOutcome& o : outcomes) {
    for (const RtpSample& p : o.curve) {
      if (p.taken > 0 && static_cast<double>(p.hands) >= maxHands / 10) {
        widen(100.0 * static_cast<double>(p.paid) / static_cast<double>(p.taken));
      }
    }
  }
  widen(100 * s.rtp.rtp);
  widen(100 * s.rtp.low);
  widen(100 * s.rtp.high);
  if (!std::isfinite(lo)) lo = 0, hi = 100;
  // The padding of at least half a point keeps hi - lo at 1 or more, so a flat study does not make
  // y divide by 0: 95 alone becomes 94.5 to 95.5.
  const double pad = std::max((hi - lo) * 0.08, 0.5);
  lo -= pad;
  hi += pad;

  auto x = [&](double hands) { return left + plotW * hands / maxHands; };
  // SVG's y grows downwards, so hi lands on top (64) and lo on top + plotH (476).
  auto y = [&](double percent) { return top + plotH * (hi - percent) / (hi - lo); };

  std::string out = Format(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%g\" height=\"%g\" viewBox=\"0 0 %g %g\" "
      "font-family=\"DejaVu Sans, sans-serif\" font-size=\"13\">\n",
      width, height, width, height);
  out += Format("<rect width=\"%g\" height=\"%g\" fill=\"white\"/>\n", width, height);
  out += Format(
      "<defs><clipPath id=\"plot\"><rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\"/>"
      "</clipPath></defs>\n",
      left, top, plotW, plotH);
  out += Format(
      "<text x=\"%g\" y=\"28\" font-size=\"14\" font-weight=\"bold\">Return to player: %s"
      "</text>\n",
      left, StudyReport::Title(s).c_str());

  // Grid, ticks and their labels.
  const double xStep = TickStep(maxHands, 6);
  // The slack keeps the last tick when repeated adding carries v just past maxHands.
  for (double v = 0; v <= maxHands * 1.0001; v += xStep) {
    out += Format(
        "<line x1=\"%.1f\" y1=\"%g\" x2=\"%.1f\" y2=\"%g\" stroke=\"#e4e4e4\"/>"
        "<line x1=\"%.1f\" y1=\"%g\" x2=\"%.1f\" y2=\"%g\" stroke=\"black\"/>"
        "<text x=\"%.1f\" y=\"%g\" text-anchor=\"middle\">%s</text>\n",
        x(v), top, x(v), top + plotH, x(v), top + plotH, x(v), top + plotH + 5, x(v),
        top + plotH + 20, HandsLabel(v).c_str());
  }
  const double yStep = TickStep(hi - lo, 6);
  // Starts at the first multiple of the step inside the range: 92.3 to 97.1 gives step 1 and first
  // tick 93. The label is rounded to a multiple again to remove the error that adding yStep builds
  // up.
  for (double v = std::ceil(lo / yStep) * yStep; v <= hi; v += yStep) {
    out += Format(
        "<line x1=\"%g\" y1=\"%.1f\" x2=\"%g\" y2=\"%.1f\" stroke=\"#e4e4e4\"/>"
        "<line x1=\"%g\" y1=\"%.1f\" x2=\"%g\" y2=\"%.1f\" stroke=\"black\"/>"
        "<text x=\"%g\" y=\"%.1f\" text-anchor=\"end\">%g</text>\n",
        left, y(v), left + plotW, y(v), left - 5, y(v), left, y(v), left - 8, y(v) + 4,
        std::round(v / yStep) * yStep);
  }

  // The interval band and the pooled line under the runs, so that the runs stay visible.
  out += "<g clip-path=\"url(#plot)\">\n";
  if (std::isfinite(s.rtp.low)) {
    out += Format(
        "<rect x=\"%g\" y=\"%.1f\" width=\"%g\" height=\"%.1f\" fill=\"#000000\" "
        "fill-opacity=\"0.12\"/>\n",
        left, y(100 * s.rtp.high), plotW, y(100 * s.rtp.low) - y(100 * s.rtp.high));
  }
  for (const RunOutcome& o : outcomes) {
    // Colour follows the run number, not its place in the list, and repeats after ten: run 12 is
    // drawn like run 2.
    out += Format(
        "<polyline fill=\"none\" stroke=\"%s\" stroke-width=\"1.2\" stroke-opacity=\"0.8\" "
        "points=\"",
        palette[static_cast<std::size_t>(o.index) % std::size(palette)]);
    for (const RtpSample& p : o.curve) {
      if (p.taken <= 0) continue;
      const double rtp = 100.0 * static_cast<double>(p.paid) / static_cast<double>(p.taken);
      // The clip path hides what lies outside the plot; the clamp limits how far outside an early
      // wild return is written.
      out += Format("%.1f,%.1f ", x(static_cast<double>(p.hands)),
                    std::clamp(y(rtp), top - 10, top + plotH + 10));
    }
    // With no points written, the text ends in the opening quote and nothing is removed.
    if (out.back() == ' ') out.pop_back();
    out += "\"/>\n";
  }
  if (std::isfinite(s.rtp.rtp)) {
    out += Format(
        "<line x1=\"%g\" y1=\"%.1f\" x2=\"%g\" y2=\"%.1f\" stroke=\"black\" "
        "stroke-width=\"2\"/>\n",
        left, y(100 * s.rtp.rtp), left + plotW, y(100 * s.rtp.rtp));
  }
  out += "</g>\n";

  // Frame, axis titles and the legend.
  out += Format(
      "<rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" fill=\"none\" "
      "stroke=\"black\"/>\n",
      left, top, plotW, plotH);
  out += Format("<text x=\"%g\" y=\"%g\" text-anchor=\"middle\">hands played</text>\n",
                left + plotW / 2, height - 18);
  out += Format(
      "<text transform=\"translate(22 %g) rotate(-90)\" text-anchor=\"middle\">"
      "return to player (%%)</text>\n",
      top + plotH / 2);
  std::string legend = "pooled " + (std::isfinite(s.rtp.rtp) ? Format("%.2f %%", 100 * s.rtp.rtp)
                                                             : std::string("n/a"));
  if (std::isfinite(s.rtp.low)) {
    legend += Format(", 95%% interval %.2f to %.2f %% (%s%s)", 100 * s.rtp.low, 100 * s.rtp.high,
                     s.fromBatches ? "batches of hands" : "between runs",
                     s.rtp.TooFew() ? ": too few to mean much" : "");
  }
  // The finished legend goes in as a %s argument, so the percent signs in it are not read as
  // formats.
  out += Format(
      "<line x1=\"%g\" y1=\"44\" x2=\"%g\" y2=\"44\" stroke=\"black\" "
      "stroke-width=\"2\"/><text x=\"%g\" y=\"48\">%s</text>\n",
      left, left + 24, left + 30, legend.c_str());
  out += "</svg>\n";
  return out;
}
