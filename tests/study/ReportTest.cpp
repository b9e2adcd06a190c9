// The report's table, the JSON's shape and the plot's parts, on figures made up to be checked.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <string_view>

#include "study/ReportJson.h"
#include "study/ReportPlot.h"
#include "study/StudyReport.h"

namespace {

// Two runs of 1000 hands at bet 2 with round figures.
struct Sample {
  // At bet 2 on 6 cards a hand costs 12 credits, so 1000 hands take 12000; the 8000 spent on extra
  // balls bring that to the 20000 taken by each run.
  StudyConfig config{.sim = {.iteration = 1000}, .seed = 40, .runs = 2, .bet = 2, .curvePoints = 4};
  std::vector<RunOutcome> outcomes;
  StudySummary summary;

  Sample() {
    for (std::int32_t i = 0; i < 2; ++i) {
      RunOutcome o{.index = i, .seed = 40u + i, .steps = 2500};
      HandFigures& f = o.figures;
      f.hands = 1000;
      f.taken = 20000;
      f.paid = i == 0 ? 14000 : 16000;  // 70% and 80%: pooled 75%
      // Easy ratios for the report: 400 of 1000 hands is 40 %, 100 of those 400 is 25 %, 1500
      // balls over 1000 hands is 1.5, 8000 of 20000 credits is 40 % and 4000 back on 8000 is 50 %.
      f.payingHands = 400;
      f.earlyHands = 100;
      f.extraHands = 300;
      f.extraBalls = 1500;
      f.extraCost = 8000;
      f.extraGain = 4000;
      f.prizeCount = {1, 0, 10, 100, 50};
      f.prizeCredit = {3000, 0, 2000, 800, 200};
      f.prizeCredit[0] += f.paid - 6000 - 2000;  // the rest in full cards...
      f.jackpots = i;                            // ...but for one jackpot of 2000 in run 1
      f.jackpotCredit = 2000 * i;
      // The runs lose 6000 and 4000, a mean of -5 a hand over the 2000 hands; the sd row is worked
      // out from this sum and the squares.
      f.netSum = f.paid - f.taken;
      f.netSquares = 1e8;
      f.largestWin = 3000 + 1000 * i;
      for (std::int64_t k = 1; k <= 4; ++k) o.curve.push_back({250 * k, 5000 * k, 4000 * k});
      // The batches add up to the run's payout: 6000 + 8000 in run 0, 7000 + 9000 in run 1. Run
      // 0's returns of 60 % and 80 % give a standard error of 0.1; times t(1) = 12.7062 that puts
      // its upper bound at 1.97062.
      o.batches = {{500, 10000, 6000 + 1000 * i}, {500, 10000, 8000 + 1000 * i}};
      o.lastLine =
          "0001000 E 20000 S 14000 r 30.00     P 40.00     E 1500(1,0,10,100,50,) JACK 0 0";
      outcomes.push_back(o);
    }
    summary = StudySummary::Of(config, outcomes);
  }
};

// The value column of the row with this label, and what follows it.
std::string Row(const std::string& report, const std::string& label) {
  // The label goes into the pattern as it is, so a regex character in it would need escaping. At
  // least one space must follow it, which keeps "jackpot" from matching the row "jackpots per
  // million hands". A missing row comes back as text naming the label, so the failed comparison
  // shows which.
  const std::regex row("(^|\n)" + label + " +([^\n]*)");
  std::smatch m;
  return std::regex_search(report, m, row) ? m[2].str() : "(no row " + label + ")";
}

TEST(StudyReport, OneFigureALineInTheUnitsItSays) {
  const Sample s;
  const std::string r = StudyReport::Text(s.summary);
  EXPECT_EQ(r.substr(0, r.find('\n')),
            "Payout study: 2 runs of 1000 hands, seeds 40 to 41; bet 2 on 6 cards, extra balls "
            "up to 45");
  EXPECT_EQ(Row(r, "hands"), "2000");
  EXPECT_EQ(Row(r, "engine steps"), "5000");
  EXPECT_EQ(Row(r, "credit taken"), "40000 credits");
  EXPECT_EQ(Row(r, "credit paid"), "30000 credits");
  // Two units 70% and 80% of 20000 each: t(1) x 0.05 either side.
  EXPECT_EQ(Row(r, "return to player"),
            "75.00 %   95% interval 11.47 to 138.53 % (t over 2 runs; too few runs for it to mean "
            "much)");
  EXPECT_EQ(Row(r, "hands that paid anything"), "40.00 %");
  EXPECT_EQ(Row(r, "  of them with a prize in 30 balls"), "25.00 %");
  EXPECT_EQ(Row(r, "extra balls bought per hand"), "1.500");
  EXPECT_EQ(Row(r, "extra balls' share of credit taken"), "40.00 %");
  EXPECT_EQ(Row(r, "return on extra balls"), "50.00 %");
  EXPECT_EQ(Row(r, "jackpots per million hands"), "500.00");
  // Variance (2e8 - 2000 x 5^2) / 1999 in credits, its root halved for bet 2.
  EXPECT_EQ(Row(r, "sd of a hand's net result"), "158.13 bets");
  EXPECT_EQ(Row(r, "largest single-hand win"), "4000 credits   (2000 bets)");
  EXPECT_EQ(Row(r, "dupla"),
            "2           10.000       10000.00            13.33 %             4000");
  EXPECT_EQ(Row(r, "jackpot"),
            "-            0.500         500.00             6.67 %             2000");
}

TEST(StudyReport, RareAndMissingFiguresReadAsWhatTheyAre) {
  // Two million hands that paid nothing but one jackpot: its rate reads per million hands, the
  // shares of a payout of nothing are n/a without a unit, and many runs say nothing of width.
  StudyConfig config{.sim = {.iteration = 200000}, .seed = 1, .runs = 10};
  std::vector<RunOutcome> outcomes;
  for (std::int32_t i = 0; i < 10; ++i) {
    RunOutcome o{.index = i, .seed = 1u + i};
    o.figures.hands = 200000;
    o.figures.taken = 1200000;
    // One jackpot in 2000000 hands is 0.0005 per thousand, shown rounded as 0.001, and 0.5 per
    // million. It carries no credit here, so paid stays 0 and a share of it would divide by zero.
    if (i == 3) o.figures.jackpots = 1;
    outcomes.push_back(o);
  }
  const std::string r = StudyReport::Text(StudySummary::Of(config, outcomes));
  EXPECT_EQ(Row(r, "return to player"), "0.00 %   95% interval 0.00 to 0.00 % (t over 10 runs)");
  EXPECT_EQ(Row(r, "jackpot"),
            "-            0.001           0.50                n/a                0");
  EXPECT_EQ(Row(r, "return on extra balls"), "n/a");
  EXPECT_EQ(r.find("n/a %"), std::string::npos) << r;

  // Two short runs far apart: the interval stops at 0 %.
  const RtpSample wild[] = {{10, 100, 0}, {10, 100, 300}};
  // The return is 300 / 200 and the residuals are -150 and 150, giving a standard error of 1.5.
  // With t = 12.7062 the interval is 1.5 give or take 19.06, so the lower end would be -17.56 and
  // is raised to 0.
  const RtpInterval interval = RtpInterval::Of(wild);
  EXPECT_DOUBLE_EQ(interval.rtp, 1.5);
  EXPECT_EQ(interval.low, 0.0);
  EXPECT_GT(interval.high, 10.0);
  EXPECT_TRUE(interval.TooFew());
}

TEST(StudyReport, TheHeaderAndThePlotNameEveryOptionThatChangesTheFigures) {
  const struct {
    void (*set)(StudyConfig&);
    const char* says;
  } cases[] = {
      {[](StudyConfig& c) { c.credit = 2000000000; }, ", starting credit 2000000000"},
      {[](StudyConfig& c) { c.debugPattern = 3; }, ", hands forced to debug pattern 3"},
      {[](StudyConfig& c) { c.pickBonus = true; }, ", bonus picks made"},
      {[](StudyConfig& c) { c.sim.escapeLimit = 90000; }, ", step limit 90000"},
      {[](StudyConfig& c) { c.sim.extraCount = 0, c.bet = 7; },
       "; bet 7 on 6 cards, extra balls up to 33"},
  };
  for (const auto& c : cases) {
    // A new Sample for each case keeps one option from leaking into the next. The outcomes stay as
    // they were, since the title comes from the summary, which is built again from the changed
    // settings.
    Sample s;
    c.set(s.config);
    s.summary = StudySummary::Of(s.config, s.outcomes);
    const std::string report = StudyReport::Text(s.summary);
    // Skips the 14 characters of "Payout study: " and stops at the line's end. The plot must carry
    // the same words right up to the closing <, so header and plot cannot drift apart.
    const std::string title = report.substr(14, report.find('\n') - 14);
    EXPECT_EQ(title.rfind("2 runs of 1000 hands, seeds 40 to 41; bet ", 0), 0u) << title;
    EXPECT_NE(title.find(c.says), std::string::npos) << title;
    EXPECT_NE(ReportPlot::Svg(s.summary, s.outcomes).find(">Return to player: " + title + "<"),
              std::string::npos)
        << c.says;
  }
}

TEST(ReportJson, ValidJsonWithThePooledFiguresAndEachRun) {
  const Sample s;
  const std::string json = ReportJson::Text(s.summary, s.outcomes);
  // The parse accepts any spacing or member order; the literal pieces below then fix both, along
  // with the number format, such as ten significant digits in 0.06666666667.
  EXPECT_TRUE(nlohmann::json::accept(json)) << json;
  for (
      const char* member :
      {R"("pooled": {"hands": 2000, "steps": 5000, "taken": 40000, "paid": 30000, "rtp": {"value": 0.75)",
       R"("jackpot": {"count": 1, "perMillionHands": 500, "credits": 2000, "shareOfPaid": 0.06666666667})",
       R"({"id": 2, "name": "dupla", "count": 20, "per1000Hands": 10, "credits": 4000)",
       R"("run": 1, "seed": 41, "figures": {"hands": 1000)",
       R"("credit": null, "debugPattern": null)"}) {
    EXPECT_NE(json.find(member), std::string::npos) << member;
  }
  // A run's own interval comes from its batches; a return is never below 0.
  EXPECT_NE(
      json.find(
          R"("rtp": {"value": 0.7, "low": 0, "high": 1.97062, "units": 2, "from": "batches"})"),
      std::string::npos);
}

TEST(ReportPlot, ACurvePerRunThePooledLineAndItsBand) {
  const Sample s;
  const std::string svg = ReportPlot::Svg(s.summary, s.outcomes);
  EXPECT_EQ(svg.rfind("<svg ", 0), 0u);
  EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
  // Polylines stand for runs, so the pooled line has to be drawn with some other element or the
  // count of 2 would fail.
  const std::regex polyline("<polyline [^>]*points=\"([^\"]*)\"");
  int curves = 0;
  for (std::sregex_iterator it(svg.begin(), svg.end(), polyline), end; it != end; ++it, ++curves) {
    const std::string points = (*it)[1];
    // Each point is written as x,y with one comma, so counting commas counts points.
    EXPECT_EQ(std::count(points.begin(), points.end(), ','), 4) << "four samples";
  }
  EXPECT_EQ(curves, 2);
  EXPECT_NE(svg.find("fill-opacity=\"0.12\""), std::string::npos) << "the interval band";
  EXPECT_NE(svg.find("pooled 75.00 %, 95% interval 11.47 to 138.53 %"), std::string::npos);
  for (const char* label : {">hands played<", ">return to player (%)<", ">200<", ">1k<"}) {
    EXPECT_NE(svg.find(label), std::string::npos) << label;
  }
}

}  // namespace
