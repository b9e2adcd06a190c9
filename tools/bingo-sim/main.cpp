// bingo-sim: the payout simulator on the command line. Plays hands on a fresh engine with an
// in-memory store and prints exactly the text the table's simulator panel would show; with
// --runs, plays many such runs side by side and reports on them all.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "ProgressBar.h"
#include "study/PayoutStudy.h"
#include "study/ReportJson.h"
#include "study/ReportPlot.h"
#include "study/StudyReport.h"
#include "study/StudyRun.h"
#include "study/StudySummary.h"

namespace {

constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t plotPoints = 200;  // samples of each run's running return for --plot

std::uint64_t RandomSeed() {
  std::random_device device;
  return (static_cast<std::uint64_t>(device()) << 32) | device();
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Opens an output file before any run starts, so a bad path costs nothing; one line if not.
File OpenOutput(const std::string& path) {
  File f(std::fopen(path.c_str(), "w"));
  if (!f)
    std::fprintf(stderr, "bingo-sim: cannot write %s: %s\n", path.c_str(), std::strerror(errno));
  return f;
}

// Creates the folder for --each and checks a file can be written in it.
bool PrepareFolder(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  const auto probe = dir / (".bingo-sim-probe-" + std::to_string(::getpid()));
  File f;
  if (!ec) f.reset(std::fopen(probe.c_str(), "w"));
  if (!f) {
    const std::string why = ec ? ec.message() : std::strerror(errno);
    std::fprintf(stderr, "bingo-sim: cannot write in folder %s: %s\n", dir.c_str(), why.c_str());
    return false;
  }
  f.reset();
  std::filesystem::remove(probe, ec);
  return true;
}

bool WriteAll(File file, const std::string& text, const std::string& path) {
  const bool ok = std::fwrite(text.data(), 1, text.size(), file.get()) == text.size() &&
                  std::fclose(file.release()) == 0;
  if (!ok) std::fprintf(stderr, "bingo-sim: cannot write %s\n", path.c_str());
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{
      "Plays hands of Bingo Cascade unattended on a fresh engine, buying every extra ball it is\n"
      "offered, and prints a header and a statistics line every K hands. Nothing is saved.\n"
      "Line: hands, E credit taken, S credit paid, r % of the credit kept, P % of hands paying\n"
      "within 30 balls (or leaving a bonus pick), E extra balls bought, (counts per prize id,\n"
      "once per ball a prize stands), JACK jackpots won and the credits they paid.\n"
      "\n"
      "With --runs R it plays R such runs on T threads, run i with seed S + i and the same\n"
      "options, and prints instead, one per run, 'run i seed S+i: ' and the run's last\n"
      "statistics line; with --report, only a summary of all runs pooled (return to player\n"
      "with its 95% interval, how often hands pay, extra balls, payout by prize, swing).\n"
      "The results depend on S, R and the options only, never on T. A progress bar goes to\n"
      "stderr when it is a terminal; an output that cannot be written is refused (status 2)\n"
      "before anything is played.",
      "bingo-sim"};

  std::optional<std::uint64_t> seed;
  StudyConfig config;
  std::optional<std::int32_t> credit;
  std::optional<std::int32_t> pattern;
  std::optional<std::int32_t> runs;
  std::int32_t threads = 0;
  std::string eachDir, jsonFile, plotFile;
  bool report = false;

  app.add_option("--seed", seed, "Random seed S (default: drawn at random and written to stderr)")
      ->check(CLI::Validator(
          [](std::string& text) {
            const bool digits = !text.empty() && text.find_first_not_of("0123456789") == text.npos;
            return digits ? std::string() : "Value " + text + " is not a whole number from 0";
          },
          "UINT64"));
  app.add_option("--hands", config.sim.iteration, "Hands N to play (default 1000000)")
      ->check(CLI::Range(1, int32Max));
  app.add_option("--max-steps", config.sim.escapeLimit,
                 "Engine steps M after which the run stops (default 5000000)")
      ->check(CLI::Range(1, int32Max));
  app.add_option("--bet", config.bet, "Bet B per card, 1 to 10 (default 1)")
      ->check(CLI::Range(1, 10));
  app.add_option("--cards", config.cards,
                 "Open cards C shown in the header, 1 to 6 (default 6); the run plays six")
      ->check(CLI::Range(1, 6));
  app.add_option("--every", config.sim.lineEvery,
                 "Hands K between statistics lines (default 50000)")
      ->check(CLI::Range(1, int32Max));
  app.add_option("--credit", credit,
                 "Starting credit X, any int32 (default: what a first start loads, 10000)")
      ->check(CLI::Range(static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min()),
                         static_cast<std::int64_t>(int32Max)));
  app.add_option("--debug-pattern", pattern,
                 "Developer pattern P, 0 to 8: hand preparation forces hands counting it")
      ->check(CLI::Range(0, 8));
  CLI::Option* runsOption =
      app.add_option("--runs", runs, "Runs R, 1 to 100000: play R runs, seeds S to S + R - 1")
          ->check(CLI::Range(1, 100000));
  app.add_option("--threads", threads,
                 "Threads T, 1 to 1024, for --runs (default: the machine's cores)")
      ->check(CLI::Range(1, 1024))
      ->needs(runsOption);
  app.add_option("--each", eachDir,
                 "Folder DIR, for --runs: writes run i's own text to DIR/run-i.txt (created if "
                 "missing)")
      ->needs(runsOption);
  app.add_flag("--report", report, "For --runs: print only the report of all runs pooled")
      ->needs(runsOption);
  app.add_option("--json", jsonFile,
                 "File, for --runs: writes the report's figures and each run's as JSON")
      ->needs(runsOption);
  app.add_option("--plot", plotFile,
                 "File.svg, for --runs: draws each run's return to player against hands played, "
                 "with the pooled value and its interval")
      ->needs(runsOption);

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::fputs(app.help().c_str(), stdout);
    return 0;
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "bingo-sim: %s (see --help)\n", e.what());
    return 2;
  }

  // Outputs are checked before anything is played.
  File json, plot;
  if (!eachDir.empty() && !PrepareFolder(eachDir)) return 2;
  if (!jsonFile.empty() && !(json = OpenOutput(jsonFile))) return 2;
  if (!plotFile.empty() && !(plot = OpenOutput(plotFile))) return 2;

  if (!seed) {
    seed = RandomSeed();
    std::fprintf(stderr, "bingo-sim: seed %" PRIu64 "\n", *seed);
  }
  config.seed = *seed;
  config.credit = credit;
  if (pattern) config.debugPattern = *pattern;

  if (!runs) {
    StudyRun one(config, *seed);
    one.run.RunToEnd();
    std::fputs(one.Output().c_str(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }

  config.runs = *runs;
  config.threads = threads;
  config.curvePoints = plot ? plotPoints : 0;
  PayoutStudy study(config);
  std::atomic<bool> textFailed{false};
  auto writeText = [&](std::int32_t index, const std::string& text) {
    const auto path = std::filesystem::path(eachDir) / ("run-" + std::to_string(index) + ".txt");
    File f(std::fopen(path.c_str(), "w"));
    if (!f) std::fprintf(stderr, "bingo-sim: cannot write %s\n", path.c_str());
    if (!f || !WriteAll(std::move(f), text, path.string())) textFailed = true;
  };
  std::vector<RunOutcome> outcomes;
  {
    std::optional<ProgressBar> bar;
    if (::isatty(2) != 0) bar.emplace([&] { return study.HandsDone(); }, study.HandsPlanned());
    outcomes = study.Run(eachDir.empty() ? PayoutStudy::TextSink() : writeText);
  }

  const StudySummary summary = StudySummary::Of(config, outcomes);
  if (report) {
    std::fputs(StudyReport::Text(summary).c_str(), stdout);
  } else {
    for (const RunOutcome& o : outcomes) {
      std::printf("run %" PRId32 " seed %" PRIu64 ": %s\n", o.index, o.seed, o.lastLine.c_str());
    }
  }
  bool ok = !textFailed;
  if (json) ok = WriteAll(std::move(json), ReportJson::Text(summary, outcomes), jsonFile) && ok;
  if (plot) ok = WriteAll(std::move(plot), ReportPlot::Svg(summary, outcomes), plotFile) && ok;
  return std::fflush(stdout) == 0 && ok ? 0 : 1;
}
