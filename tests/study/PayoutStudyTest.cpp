// Studies: outcomes independent of the threads, the return's interval, and the interval maths.
#include <gtest/gtest.h>

#include <cmath>

#include "study/PayoutStudy.h"
#include "study/ReportJson.h"
#include "study/StudyReport.h"
#include "study/StudyRun.h"
#include "study/StudySummary.h"

namespace {

// Joins the text report and the JSON into one string, so that a single comparison covers the
// pooled figures and those of each run. Neither text may mention the thread count, or the
// comparison across threads would fail.
std::string ReportOf(const StudyConfig& config) {
  const std::vector<RunOutcome> outcomes = PayoutStudy(config).Run();
  const StudySummary s = StudySummary::Of(config, outcomes);
  return StudyReport::Text(s) + ReportJson::Text(s, outcomes);
}

TEST(PayoutStudy, OutcomesDependOnTheSettingsNotOnTheThreads) {
  StudyConfig config{.sim = {.iteration = 600}, .seed = 21, .runs = 7, .threads = 1};
  const std::string one = ReportOf(config);
  for (std::int32_t threads : {3, 7, 0}) {
    config.threads = threads;
    EXPECT_EQ(ReportOf(config), one) << threads << " threads";
  }
  EXPECT_NE(ReportOf({.sim = {.iteration = 600}, .seed = 22, .runs = 7}), one) << "seeds matter";
}

TEST(PayoutStudy, RunIIsTheRunOfSeedSPlusI) {
  const StudyConfig config{
      .sim = {.iteration = 200, .lineEvery = 50}, .seed = 5, .runs = 3, .threads = 2, .bet = 2};
  // Sized before Run and left alone during it, because each sink keeps references into its own two
  // elements; growing a vector would leave them dangling. Separate elements also keep two threads
  // from writing to the same string.
  std::vector<std::string> texts(3);
  std::vector<int> finished(3);
  struct Collect final : PayoutStudy::RunText {
    std::string& text;
    int& done;
    Collect(std::string& text, int& done) : text(text), done(done) {}
    bool Write(std::string_view piece) override {
      text += piece;
      return true;
    }
    // True on the first call and false on a later one, while the count goes on rising, so a text
    // finished twice shows up as 2 in the check below.
    bool Finish() override { return ++done == 1; }
  };
  PayoutStudy study(config);
  const auto outcomes =
      study.Run([&](std::int32_t i) { return std::make_unique<Collect>(texts[i], finished[i]); });
  EXPECT_EQ(finished, (std::vector<int>{1, 1, 1})) << "each text finished once";
  EXPECT_EQ(study.HandsDone(), 600);
  for (std::int32_t i = 0; i < 3; ++i) {
    // Replays run i by itself with seed 5, 6 or 7. Text, credit and last line must match the
    // threaded study, which they could not if a run took state from its neighbours.
    StudyRun single(config, 5 + static_cast<std::uint64_t>(i));
    single.run.RunToEnd();
    EXPECT_EQ(texts[i], single.Output()) << "run " << i;
    EXPECT_EQ(outcomes[i].seed, 5u + i);
    EXPECT_EQ(outcomes[i].stats.creditOut, single.slot.stats.creditOut);
    EXPECT_EQ(outcomes[i].lastLine, SimulatorRun::Line(single.slot));
  }
}

TEST(PayoutStudy, ARunIsToppedUpAt9999CreditsAndNotAt10000) {
  struct TopUps final : SimObserver {
    std::vector<std::int32_t> amounts;
    void TopUp(std::int32_t amount) override { amounts.push_back(amount); }
  };
  // One hand, no extra balls: the only top-up there can be is the one before its Play.
  for (const std::int32_t credit : {9999, 10000}) {
    const StudyConfig config{.sim = {.iteration = 1, .extraCount = 0}, .credit = credit};
    TopUps seen;
    StudyRun one(config, 3, &seen);
    one.run.RunToEnd();
    const std::vector<std::int32_t> expected =
        credit <= 9999 ? std::vector<std::int32_t>{10000} : std::vector<std::int32_t>{};
    EXPECT_EQ(seen.amounts, expected) << credit << " credits";
    // The hand is played with or without the top-up, so an empty list cannot come from a run that
    // stopped before Play.
    EXPECT_EQ(one.slot.data.hands, 1u);
  }
}

TEST(PayoutStudy, PickedBonusPrizesArePaidCountedAndReported) {
  StudyConfig config{.sim = {.iteration = 4000, .extraCount = 6}, .seed = 3, .runs = 2};
  double plainRtp = 0;
  // The pass without picks comes first because its return is kept in plainRtp as the yardstick for
  // the second. Both passes use seeds 3 and 4.
  for (bool picks : {false, true}) {
    config.pickBonus = picks;
    const std::vector<RunOutcome> outcomes = PayoutStudy(config).Run();
    const StudySummary s = StudySummary::Of(config, outcomes);
    std::int64_t enginePaid = 0;
    for (const RunOutcome& o : outcomes) enginePaid += o.stats.creditOut;
    EXPECT_EQ(s.pooled.paid, enginePaid) << "credit paid is the engine's; picks " << picks;
    const std::string report = StudyReport::Text(s);
    EXPECT_EQ(report.find("\nbonus picks ") != std::string::npos, picks) << report;
    EXPECT_EQ(report.find("up to 39, bonus picks made\n") != std::string::npos, picks) << report;
    if (!picks) {
      EXPECT_EQ(s.pooled.bonusPicks, 0);
      EXPECT_EQ(report.find("bonus"), std::string::npos) << "the report as it was";
      plainRtp = s.figures.rtp;
      continue;
    }
    // With no picks at all both bounds below would hold as 0 against 0, hence the minimum first.
    // Eleven picks, for example, must add up to between 4400 and 13200 credits.
    EXPECT_GT(s.pooled.bonusPicks, 10);
    EXPECT_GE(s.pooled.bonusCredit, 400 * s.pooled.bonusPicks) << "a door pays 400 to 1200";
    EXPECT_LE(s.pooled.bonusCredit, 1200 * s.pooled.bonusPicks);
    EXPECT_GT(s.figures.rtp, plainRtp) << "picks pay";
    EXPECT_EQ(PayoutStudy::Measure(config).pooled.paid, s.pooled.paid) << "the same study";
  }
}

TEST(PayoutStudy, IntervalCoversThePooledReturnAndShrinksWithMoreRuns) {
  double previous = INFINITY;
  // All three studies start at seed 100, so the larger ones contain the runs of the smaller. The
  // standard error falls roughly with the square root of the number of runs, so four times the
  // runs should about halve the width.
  for (std::int32_t runs : {4, 16, 64}) {
    const StudyConfig config{.sim = {.iteration = 500}, .seed = 100, .runs = runs};
    const StudySummary s = StudySummary::Of(config, PayoutStudy(config).Run());
    EXPECT_FALSE(s.fromBatches);
    EXPECT_EQ(s.rtp.units, runs);
    EXPECT_DOUBLE_EQ(s.rtp.rtp,
                     static_cast<double>(s.pooled.paid) / static_cast<double>(s.pooled.taken));
    EXPECT_LT(s.rtp.low, s.rtp.rtp);
    EXPECT_GT(s.rtp.high, s.rtp.rtp);
    const double width = s.rtp.high - s.rtp.low;
    EXPECT_LT(width, previous) << runs << " runs";
    previous = width;
  }
  // One run: from its batches of hands.
  const StudyConfig one{.sim = {.iteration = 8000}, .seed = 100};
  // A lone run has no spread between runs to measure, so its 8000 hands are split into 32 batches
  // of 250 and those become the units.
  const StudySummary s = StudySummary::Of(one, PayoutStudy(one).Run());
  EXPECT_TRUE(s.fromBatches);
  EXPECT_EQ(s.rtp.units, 32);
  EXPECT_LT(s.rtp.low, s.rtp.rtp);
  EXPECT_GT(s.rtp.high, s.rtp.rtp);
}

TEST(RtpInterval, RatioOfSumsWithStudentsT) {
  // Worked by hand: rtp 390 / 400; residuals -7.5, 12.5, -5; s^2 = 237.5 / 2; the standard
  // error sqrt(s^2 / 3) / (400 / 3) = 0.0471865; t for 2 degrees of freedom 4.3027.
  const RtpSample units[] = {{1, 100, 90}, {1, 100, 110}, {0, 0, 0}, {1, 200, 190}};
  // A residual is paid minus rtp times taken: 90 - 0.975 x 100 = -7.5. Averaging the three returns
  // 0.9, 1.1 and 0.95 instead would give 0.983, so the check on 0.975 tells the two methods apart.
  const RtpInterval r = RtpInterval::Of(units);
  EXPECT_EQ(r.units, 3) << "a batch without hands is no unit";
  EXPECT_DOUBLE_EQ(r.rtp, 0.975);
  const double error = std::sqrt(237.5 / 2 / 3) / (400.0 / 3);
  EXPECT_NEAR(error, 0.0471865, 1e-7);
  EXPECT_DOUBLE_EQ(r.low, 0.975 - 4.3027 * error);
  EXPECT_DOUBLE_EQ(r.high, 0.975 + 4.3027 * error);

  const RtpSample single[] = {{10, 60, 30}};
  const RtpInterval lone = RtpInterval::Of(single);
  EXPECT_DOUBLE_EQ(lone.rtp, 0.5);
  EXPECT_TRUE(std::isnan(lone.low) && std::isnan(lone.high)) << "no spread from one unit";

  EXPECT_DOUBLE_EQ(RtpInterval::T975(1), 12.7062);
  EXPECT_NEAR(RtpInterval::T975(31), 2.0395, 1e-4);
  EXPECT_NEAR(RtpInterval::T975(120), 1.9799, 1e-4);
  EXPECT_NEAR(RtpInterval::T975(100000), 1.95998, 1e-4);
  // Strictly falling from 1 to 200 degrees of freedom: a step up anywhere would let an interval
  // widen just because a unit was added.
  for (std::int32_t df = 1; df < 200; ++df) {
    EXPECT_GT(RtpInterval::T975(df), RtpInterval::T975(df + 1)) << df;
  }
}

}  // namespace
