// bingo-sim: the payout simulator on the command line. Plays hands on a fresh engine with an
// in-memory store and prints exactly the text the table's simulator panel would show; with
// --runs, plays many such runs side by side and reports on them all.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>

#include "OutputFile.h"
#include "ProgressBar.h"
#include "study/PayoutStudy.h"
#include "study/ReportJson.h"
#include "study/ReportPlot.h"
#include "study/StudyMerge.h"
#include "study/StudyReport.h"
#include "study/StudyRun.h"
#include "study/StudySummary.h"
#include "study/SweepReport.h"

namespace {

namespace fs = std::filesystem;

constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t plotPoints = 200;  // samples of each run's running return for --plot

// Exit statuses: a refusal before anything is played, and a failure while writing.
constexpr int refused = 2;
constexpr int writeFailed = 1;

// Messages go to standard error, which keeps standard output for the simulator's own text.
void Say(const std::string& line) {
  std::fprintf(stderr, "bingo-sim: %s\n", line.c_str());
}

// One draw of the device gives 32 bits, so two are joined to cover the whole 64-bit seed range.
std::uint64_t RandomSeed() {
  std::random_device device;
  return (static_cast<std::uint64_t>(device()) << 32) | device();
}

// Whole numbers in decimal only, an optional minus sign and digits: CLI11 alone would read 0x10
// as 16 and 010 as 8. Leading zeros are dropped so that what is read is what was written.
CLI::Validator Decimal(bool negative, std::string name = "") {
  return CLI::Validator(
      [negative](std::string& text) {
        // A lone "-" does not count as a sign; it stays among the digits and is refused.
        const std::size_t start = negative && text.size() > 1 && text[0] == '-' ? 1 : 0;
        const std::string digits = text.substr(start);
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) {
          return "Value " + text + " is not a whole number in decimal" +
                 (negative ? "" : " from 0");
        }
        // For "000" no other digit is found, and the cap at the last position leaves "0". "010"
        // becomes "10" and "-007" becomes "-7".
        const std::size_t first = std::min(digits.find_first_not_of('0'), digits.size() - 1);
        text = text.substr(0, start) + digits.substr(first);
        return std::string();
      },
      std::move(name));
}

// A range check that says nothing in the help: each option's text gives its range.
CLI::Validator Within(std::int64_t lo, std::int64_t hi) {
  return CLI::Range(lo, hi).description("");
}

// The help names each option's value by its letter, "--bet B", not by CLI11's types and ranges.
void NameValues(CLI::App& app, std::initializer_list<std::pair<const char*, const char*>> names) {
  for (const auto& [option, name] : names) {
    if (CLI::Option* o = app.get_option_no_throw(option)) o->type_name(name);
  }
}

// Standard output as the run's text goes to it, line by line as the lines are made.
class StdoutText final : public SimTextSink {
 public:
  bool Write(std::string_view text) override {
    // Nothing is written after the first failure, so the error kept is the original one. A caller
    // may ignore the results in between and ask once at the end.
    if (error != 0) return false;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) error = Errno();
    return error == 0;
  }
  // After the last write: true when all of it reached standard output.
  bool Flush() {
    // Short texts may sit in the stdio buffer, so a full disk or a closed pipe may show only here.
    if (error == 0 && std::fflush(stdout) != 0) error = Errno();
    return error == 0;
  }
  // Since error 0 means no failure, a failure without an errno is recorded as EIO.
  static int Errno() { return errno != 0 ? errno : EIO; }
  int error = 0;
};

// Set by HoldStandardDescriptors. Once /dev/null stands in for descriptor 1, writes to it succeed,
// so this flag is what still tells that the text has nowhere to go.
bool stdoutClosed = false;

// Writes text to standard output; one line on standard error if it cannot.
bool PrintAll(const std::string& text) {
  StdoutText out;
  // Setting the error beforehand makes Write fail at once, and the closed output takes the same
  // path as a real write error.
  if (stdoutClosed) out.error = EBADF;
  if (out.Write(text) && out.Flush()) return true;
  Say(std::string("cannot write standard output: ") + std::strerror(out.error));
  return false;
}

// A study's run files, DIR/run-i.txt, each written as its run plays and renamed into place when
// the run ends. The first failure is said once; it stops the study.
class RunFiles {
 public:
  explicit RunFiles(fs::path dir) : dir(std::move(dir)) {}

  // The text of one run, tied to the RunFiles that opened it. It keeps a reference to its owner
  // for reporting failures, so the owner must outlive it.
  class File final : public PayoutStudy::RunText {
   public:
    File(RunFiles& owner, std::string path, std::unique_ptr<OutputFile> file)
        : owner(owner), path(std::move(path)), file(std::move(file)) {}
    bool Write(std::string_view text) override {
      if (file->Write(text)) return true;
      std::string why;
      // After a failed write Commit renames nothing; it is called for the reason the OutputFile
      // kept, and it closes the stream.
      file->Commit(why);
      owner.Fail(path, why);
      return false;
    }
    bool Finish() override {
      std::string why;
      if (file->Commit(why)) return true;
      owner.Fail(path, why);
      return false;
    }

   private:
    RunFiles& owner;
    std::string path;
    std::unique_ptr<OutputFile> file;
  };

  // Null tells the study that this run's file could not be opened; the reason has been said by
  // then. The index is the number in the file name, so index 7 writes run-7.txt.
  std::unique_ptr<PayoutStudy::RunText> Open(std::int32_t index) {
    const std::string path = (dir / ("run-" + std::to_string(index) + ".txt")).string();
    std::string why;
    std::unique_ptr<OutputFile> file = OutputFile::Create(path, why);
    if (!file) {
      Fail(path, why);
      return nullptr;
    }
    return std::make_unique<File>(*this, path, std::move(file));
  }

  void Fail(const std::string& path, const std::string& why) {
    // exchange returns the old value, so just one caller finds false and prints, even when several
    // runs fail at the same moment on different threads. The flag then stays set for Failed.
    if (!said.exchange(true)) Say("cannot write " + path + ": " + why);
  }
  bool Failed() const { return said; }

 private:
  fs::path dir;
  std::atomic<bool> said{false};
};

// Creates the folder for --each and checks a file can be written in it.
bool PrepareFolder(const fs::path& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  std::string why = ec ? ec.message() : "";
  if (!ec) {
    // The probe is never committed, so run-probe itself never appears: its temporary file is made,
    // which proves the folder writable, and removed when probe goes out of scope.
    const auto probe = OutputFile::Create((dir / "run-probe").string(), why);
    if (probe) return true;
  }
  Say("cannot write in folder " + dir.string() + ": " + why);
  return false;
}

// The file a path names, symbolic links followed, for telling two names of one file apart.
fs::path Resolved(const std::string& path) {
  std::error_code ec;
  const fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
  // If the path cannot be resolved, it is compared as written.
  return ec ? fs::path(path) : p;
}

// Holds a reference to the option's variable, not a copy, so the variable must outlive it. An
// empty optional means the option was not given, which the checks skip.
struct Named {
  const char* option;
  const std::optional<std::string>& path;
};

// The outputs named must be names, and different files: a report over another report, or over
// a run's own text, would leave one of them lost. each, if named, is a folder of the runs' texts.
bool DistinctOutputs(const std::optional<std::string>& each, std::span<const Named> files) {
  if (each && each->empty()) {
    Say("--each needs a name, not an empty one (see --help)");
    return false;
  }
  for (const Named& n : files) {
    if (n.path && n.path->empty()) {
      Say(std::string(n.option) + " needs a name, not an empty one (see --help)");
      return false;
    }
  }
  // By name, and for files already there by what they are: /dev/stdout, a hard link.
  struct stat out {};
  // Only a regular file can be lost by being replaced; a terminal or a pipe on standard output
  // needs no check.
  const bool outIsFile = ::fstat(1, &out) == 0 && S_ISREG(out.st_mode);
  auto same = [](const std::string& a, const std::string& b) {
    struct stat x {
    }, y{};
    // Resolved paths catch two spellings of a file that does not exist yet. Device and inode
    // numbers catch two hard links, whose paths differ although the file is one.
    return Resolved(a) == Resolved(b) ||
           (::stat(a.c_str(), &x) == 0 && ::stat(b.c_str(), &y) == 0 && x.st_dev == y.st_dev &&
            x.st_ino == y.st_ino);
  };
  for (const Named& n : files) {
    struct stat file {};
    if (n.path && outIsFile && ::stat(n.path->c_str(), &file) == 0 && file.st_dev == out.st_dev &&
        file.st_ino == out.st_ino) {
      Say(std::string(n.option) + " " + *n.path +
          " is the file standard output goes to; give it a file of its own");
      return false;
    }
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    // Starting at i + 1 compares each pair once and no file with itself.
    for (std::size_t j = i + 1; j < files.size(); ++j) {
      if (files[i].path && files[j].path && same(*files[i].path, *files[j].path)) {
        Say(std::string(files[i].option) + " and " + files[j].option + " name the same file, " +
            *files[i].path + "; give each its own");
        return false;
      }
    }
  }
  if (each) {
    const fs::path dir = Resolved(*each);
    for (const Named& n : files) {
      if (!n.path) continue;
      const fs::path file = Resolved(*n.path);
      // Only files directly in the folder are refused. With --each out, out/a.svg is refused but
      // out/plots/a.svg is accepted, as the runs' texts are not written to subfolders.
      if (file == dir || file.parent_path() == dir) {
        Say(std::string(n.option) + " " + *n.path + " lies in the --each folder " + *each +
            ", which holds the runs' own texts; write it elsewhere");
        return false;
      }
    }
  }
  return true;
}

// A file named on the command line, made ready before anything is played.
std::unique_ptr<OutputFile> Prepare(const char* option, const std::optional<std::string>& path) {
  if (!path) return nullptr;
  std::string why;
  std::unique_ptr<OutputFile> file = OutputFile::Create(*path, why);
  if (!file) Say(std::string("cannot write ") + option + " " + *path + ": " + why);
  return file;
}

// Writes the whole text and puts the file in place. The file must come from a successful Prepare
// and can be committed only once.
bool Commit(std::unique_ptr<OutputFile>& file, const std::string& text, const std::string& path) {
  std::string why;
  if (file->Write(text) && file->Commit(why)) return true;
  // An empty reason here means Write failed and Commit has not run yet. It runs now to fetch the
  // errno kept from the write, and renames nothing.
  if (why.empty()) file->Commit(why);
  Say("cannot write " + path + ": " + why);
  return false;
}

// Stray descriptors: with standard input, output or error closed, the first file opened would
// take its number and receive what was meant for it. Each closed one is held on /dev/null;
// standard output is remembered as closed, so writing to it still fails as it should.
void HoldStandardDescriptors() {
  // Going upwards matters: open takes the lowest free number, so once the lower descriptors are
  // filled, a closed fd normally gets its own number and needs no dup2.
  for (int fd = 0; fd <= 2; ++fd) {
    // F_GETFD changes nothing and fails on a descriptor that is not open, so it works as a test.
    if (::fcntl(fd, F_GETFD) != -1) continue;
    if (fd == 1) stdoutClosed = true;
    const int held = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (held >= 0 && held != fd) {
      ::dup2(held, fd);
      ::close(held);
    }
  }
}

// The count of runs cut short is named only when there are several runs. With limit 5000000, cut 3
// and runs 10 the line begins "the step limit of 5000000 engine steps ended 3 of 10 runs early".
std::string StepLimitLine(std::int64_t played, std::int64_t asked, std::int32_t limit,
                          std::int32_t cut, std::int32_t runs) {
  std::string who = "the run";
  if (runs > 1) who = std::to_string(cut) + " of " + std::to_string(runs) + " runs";
  return "the step limit of " + std::to_string(limit) + " engine steps ended " + who +
         " early: " + std::to_string(played) + " of " + std::to_string(asked) +
         " hands played; raise it with --max-steps";
}

// What a study prints on standard output: its report, or a line per run.
std::string StudyText(const StudySummary& summary, const std::vector<RunOutcome>& outcomes,
                      bool report) {
  if (report) return StudyReport::Text(summary);
  std::string text;
  for (const RunOutcome& o : outcomes) {
    text += "run " + std::to_string(o.index) + " seed " + std::to_string(o.seed) + ": " +
            o.lastLine + "\n";
  }
  return text;
}

// bingo-sim merge: the shards of studies pooled into the studies they are cut from.
int Merge(int argc, char** argv) {
  CLI::App app{
      "Pools the JSON files of studies cut into shards (--first-run K --runs R --json FILE) into\n"
      "whole studies, one per configuration (the options that change the figures), each exactly\n"
      "as the study of all its runs in one process: the same report, JSON and plot, byte for\n"
      "byte. The shards may come in any order; overlapping runs, missing runs, a file of another\n"
      "program or format version, or a file that is not a shard are refused (status 2).",
      "bingo-sim merge"};
  std::vector<std::string> shards;
  std::optional<std::string> jsonFile, plotFile, tableFile;
  // 0 stands for an option not given; the range check keeps a given value at 1 or more.
  std::int32_t expected = 0;
  bool report = false;
  app.add_option("FILE", shards, "The shards' JSON files")->required();
  app.add_option("--runs", expected,
                 "Runs R each study must hold, 0 to R - 1 (default: up to the highest present)")
      ->transform(Decimal(false))
      ->check(Within(1, 100000));
  app.add_flag("--report", report,
               "Print each study's report (without it, a line per run, as the study prints)");
  app.add_option("--json", jsonFile,
                 "File: the study's JSON; for several configurations, an array of them");
  app.add_option("--plot", plotFile,
                 "File.svg: the study's plot; for several configurations, the return with its "
                 "interval against the options that vary");
  app.add_option("--table", tableFile,
                 "File.csv: a line per configuration, its options, runs, hands and figures");
  NameValues(app, {{"FILE", "FILE.json..."},
                   {"--runs", "R"},
                   {"--json", "OUT"},
                   {"--plot", "OUT.svg"},
                   {"--table", "OUT.csv"}});
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    return PrintAll(app.help()) ? 0 : writeFailed;
  } catch (const CLI::ParseError& e) {
    Say("merge: " + std::string(e.what()) + " (see bingo-sim merge --help)");
    return refused;
  }
  if (stdoutClosed) {
    Say(std::string("cannot write standard output: ") + std::strerror(EBADF));
    return refused;
  }
  const Named outputs[] = {{"--json", jsonFile}, {"--plot", plotFile}, {"--table", tableFile}};
  if (!DistinctOutputs(std::nullopt, outputs)) return refused;
  // Installed before the first temporary file is made, so an interrupt while shards are read
  // removes them all.
  OutputFile::RemoveOnSignals();
  // Making the outputs ready before reading means a bad output path is refused without the work of
  // pooling. The old files stay readable until the commits, so an output may even bear the name of
  // a shard.
  std::unique_ptr<OutputFile> json = Prepare("--json", jsonFile);
  if (jsonFile && !json) return refused;
  std::unique_ptr<OutputFile> plot = Prepare("--plot", plotFile);
  if (plotFile && !plot) return refused;
  std::unique_ptr<OutputFile> table = Prepare("--table", tableFile);
  if (tableFile && !table) return refused;

  StudyMerge merge;
  for (const std::string& name : shards) {
    std::ifstream in(name, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened has its fail bit set without end of file, and is caught
    // here. An empty file does open, and is left to Add to judge.
    if (!in.good() && !in.eof()) {
      Say("cannot read " + name + ": " + std::strerror(errno != 0 ? errno : EIO));
      return refused;
    }
    std::string why;
    // One refused shard ends the whole merge, since the pooled figures would lack its runs.
    if (!merge.Add(name, text, why)) {
      Say(name + " is not a shard this program can pool: " + why);
      return refused;
    }
  }
  std::string why;
  const std::optional<std::vector<StudyMerge::Study>> studies = merge.Pool(expected, why);
  if (!studies) {
    Say(why);
    return refused;
  }

  std::vector<StudySummary> summaries;
  std::string text, jsonText;
  for (const StudyMerge::Study& s : *studies) {
    const StudySummary summary = StudySummary::Of(s.config, s.outcomes);
    if (summary.cutRuns > 0) {
      Say(StepLimitLine(summary.pooled.hands,
                        static_cast<std::int64_t>(s.config.runs) * s.config.sim.iteration,
                        s.config.sim.escapeLimit, summary.cutRuns, summary.runs));
    }
    // Puts a blank line between reports but none before the first. The one-line-per-run form gets
    // no separator.
    if (!text.empty() && report) text += "\n";
    text += StudyText(summary, s.outcomes, report);
    if (json) {
      std::string one = ReportJson::Text(summary, s.outcomes);
      // In an array the last character of each text is dropped, and a comma and line break, or the
      // closing bracket's line, follow instead. Two studies A and B become "[", A, a comma, B and
      // "]"; a single study is written as it is.
      if (studies->size() > 1) one.pop_back();
      jsonText += (jsonText.empty() ? "" : ",\n") + one;
    }
    summaries.push_back(summary);
  }
  if (studies->size() > 1) jsonText = "[\n" + jsonText + "\n]\n";
  // Standard output comes first, so if it fails no file has been replaced and the temporary ones
  // are removed on return. The files are then committed one by one, and those done before a later
  // failure stay in place.
  if (!PrintAll(text)) return writeFailed;
  if (json && !Commit(json, jsonText, *jsonFile)) return writeFailed;
  if (plot) {
    // One study is drawn from its runs' outcomes; several are drawn from their summaries alone,
    // compared with each other.
    const std::string svg = studies->size() == 1
                                ? ReportPlot::Svg(summaries.front(), studies->front().outcomes)
                                : SweepReport::Svg(summaries);
    if (!Commit(plot, svg, *plotFile)) return writeFailed;
  }
  if (table && !Commit(table, SweepReport::Table(summaries), *tableFile)) return writeFailed;
  return 0;
}

}  // namespace

// Hands "merge" over to Merge; otherwise reads the options, checks and prepares the outputs,
// settles the seed, and then plays either one run straight to standard output or a whole study.
// Nothing is played until every refusal is behind, which is what lets status 2 mean that no hand
// was played.
int main(int argc, char** argv) {
  // Must come before anything opens a file, or that file could take the number of a closed
  // standard stream.
  HoldStandardDescriptors();
  // Moving argv up by one puts "merge" in the place of the program name, which the parser skips.
  if (argc > 1 && std::string_view(argv[1]) == "merge") return Merge(argc - 1, argv + 1);

  CLI::App app{
      "Plays hands of Bingo Cascade unattended on a fresh engine, buying every extra ball it is\n"
      "offered, and prints a header and a statistics line every K hands. Nothing is saved.\n"
      "Line: hands, E credit taken, S credit paid, r % of the credit kept, P % of hands paying\n"
      "within 30 balls (or leaving a bonus pick), E extra balls bought, (counts per prize id,\n"
      "once per ball a prize stands), JACK jackpots won and the credits they paid.\n"
      "A run also ends after M engine steps (--max-steps); when that comes before N hands, a\n"
      "line on stderr says so.\n"
      "\n"
      "With --runs R it plays R such runs on T threads, run i with seed S + i and the same\n"
      "options, and prints instead, one per run, 'run i seed S+i: ' and the run's last\n"
      "statistics line; with --report, only a summary of all runs pooled (return to player\n"
      "with its 95% interval, how often hands pay, extra balls, payout by prize, swing).\n"
      "The results depend on S, R and the options only, never on T. A progress bar goes to\n"
      "stderr when it is a terminal; an output that cannot be written is refused (status 2)\n"
      "before anything is played, and a write that fails later ends the program (status 1).\n"
      "Numbers are whole numbers in decimal.\n"
      "\n"
      "A study can be cut into shards: --first-run K --runs R plays runs K to K + R - 1 of the\n"
      "study of seed S, and 'bingo-sim merge FILE.json...' pools their JSON files into the\n"
      "whole study's report, JSON and plot (see bingo-sim merge --help).",
      "bingo-sim"};

  // Kept as text because the seed needs the full unsigned 64-bit range, and because a missing seed
  // must differ from a seed of 0.
  std::optional<std::string> seedText;
  StudyConfig config;
  std::optional<std::int32_t> credit;
  std::optional<std::int32_t> pattern;
  std::optional<std::int32_t> runs;
  std::int32_t firstRun = 0;
  std::optional<std::int32_t> autoExtra;
  std::int32_t threads = 0;
  std::optional<std::string> eachDir, jsonFile, plotFile;
  bool report = false;

  app.add_option("--seed", seedText,
                 "Random seed S, 0 to 18446744073709551615 (default: drawn at random and "
                 "written to stderr)")
      ->transform(Decimal(false));
  app.add_option("--hands", config.sim.iteration, "Hands N to play (default 1000000)")
      ->transform(Decimal(false))
      ->check(Within(1, int32Max));
  app.add_option("--max-steps", config.sim.escapeLimit,
                 "Engine steps M after which a run stops, played or not: a Play, an extra ball "
                 "or a stop is one step (default 5000000)")
      ->transform(Decimal(false))
      ->check(Within(1, int32Max));
  app.add_option("--bet", config.bet, "Bet B per card, 1 to 10 (default 1)")
      ->transform(Decimal(false))
      ->check(Within(1, SlotConf::BetMax));
  app.add_option("--cards", config.cards,
                 "Open cards C shown in the header, 1 to 6 (default 6); the run plays six")
      ->transform(Decimal(false))
      ->check(Within(1, SlotConf::CardCount));
  app.add_option("--every", config.sim.lineEvery,
                 "Hands K between statistics lines (default 50000)")
      ->transform(Decimal(false))
      ->check(Within(1, int32Max));
  app.add_option("--credit", credit,
                 "Starting credit X, any int32 (default: what a first start loads, 10000)")
      ->transform(Decimal(true))
      ->check(Within(static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min()),
                     static_cast<std::int64_t>(int32Max)));
  app.add_option("--debug-pattern", pattern,
                 "Developer pattern P, 0 to 8: hand preparation forces hands counting it")
      ->transform(Decimal(false))
      ->check(Within(0, SlotConf::PatternCount - 1));
  app.add_option("--auto-extra", autoExtra,
                 "Balls A, 33 to 45: buy extra balls only while fewer than A are out, as auto "
                 "play does with its auto-extra value (default 45: every one offered)")
      ->transform(Decimal(false))
      ->check(Within(SlotConf::MainBalls, SlotConf::BallsMax));
  app.add_flag("--pick-bonus", config.pickBonus,
               "Make every bonus pick at once, at a random door; the picks draw from a source "
               "of their own and take no draw from the hands'");
  app.add_option("--runs", runs, "Runs R, 1 to 100000: play R runs, seeds S to S + R - 1")
      ->transform(Decimal(false))
      ->check(Within(1, 100000));
  app.add_option("--first-run", firstRun,
                 "Run K, for --runs: play runs K to K + R - 1 of the study of seed S, a shard of "
                 "it for bingo-sim merge (default 0)")
      ->transform(Decimal(false))
      ->check(Within(0, int32Max - 100000));
  app.add_option("--threads", threads,
                 "Threads T, 1 to 1024, for --runs (default: the machine's cores)")
      ->transform(Decimal(false))
      ->check(Within(1, 1024));
  app.add_option("--each", eachDir,
                 "Folder DIR, for --runs: writes run i's own text to DIR/run-i.txt (created if "
                 "missing)");
  app.add_flag("--report", report, "For --runs: print only the report of all runs pooled");
  app.add_option("--json", jsonFile,
                 "File, for --runs: writes the report's figures and each run's as JSON");
  app.add_option("--plot", plotFile,
                 "File.svg, for --runs: draws each run's return to player against hands played, "
                 "with the pooled value and its interval");

  app.set_version_flag("--version", ReportJson::Program(), "Print the program's version and exit");
  NameValues(app, {{"--seed", "S"},
                   {"--hands", "N"},
                   {"--max-steps", "M"},
                   {"--bet", "B"},
                   {"--cards", "C"},
                   {"--every", "K"},
                   {"--credit", "X"},
                   {"--debug-pattern", "P"},
                   {"--auto-extra", "A"},
                   {"--runs", "R"},
                   {"--first-run", "K"},
                   {"--threads", "T"},
                   {"--each", "DIR"},
                   {"--json", "FILE"},
                   {"--plot", "FILE.svg"}});
  // One rule said once, not after every option it concerns.
  const char* forRuns[] = {"--first-run", "--threads", "--each", "--report", "--json", "--plot"};
  app.footer(
      "--first-run, --threads, --each, --report, --json and --plot are for a study: without\n"
      "--runs they are refused.");

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    return PrintAll(app.help()) ? 0 : writeFailed;
  } catch (const CLI::CallForVersion&) {
    return PrintAll(std::string(ReportJson::Program()) + "\n") ? 0 : writeFailed;
  } catch (const CLI::ParseError& e) {
    Say(std::string(e.what()) + " (see --help)");
    return refused;
  }
  if (!runs) {
    for (const char* option : forRuns) {
      // Counting the uses finds an option that was given even when its value equals the default,
      // as in --first-run 0.
      if (app.count(option) > 0) {
        Say(std::string(option) + " is for a study: it needs --runs (see --help)");
        return refused;
      }
    }
  }

  std::optional<std::uint64_t> seed;
  if (seedText) {
    std::uint64_t value = 0;
    const char* end = seedText->data() + seedText->size();
    const auto [at, ec] = std::from_chars(seedText->data(), end, value);
    // Decimal has let only digits through, so the number can fail only by being too large.
    // 18446744073709551616, one above the limit, is refused here.
    if (ec != std::errc() || at != end) {
      Say("--seed: Value " + *seedText + " is above 18446744073709551615 (see --help)");
      return refused;
    }
    seed = value;
  }
  // The option counts all balls out, the engine setting only the extra ones. With the 33 main
  // balls of the help text, --auto-extra 40 gives 7 and 33 gives 0. Without the option the
  // configuration's own value stands.
  if (autoExtra) config.sim.extraCount = *autoExtra - SlotConf::MainBalls;

  // Outputs are checked before anything is played; report files are made ready now and
  // renamed into place at the end, so an interrupted study leaves the old ones.
  if (stdoutClosed) {
    Say(std::string("cannot write standard output: ") + std::strerror(EBADF));
    return refused;
  }
  const Named outputs[] = {{"--json", jsonFile}, {"--plot", plotFile}};
  // Has to come before Prepare, which would succeed for two names of one file, each with its own
  // temporary file; the second rename would then replace the first report.
  if (!DistinctOutputs(eachDir, outputs)) return refused;
  OutputFile::RemoveOnSignals();
  std::unique_ptr<OutputFile> json = Prepare("--json", jsonFile);
  if (jsonFile && !json) return refused;
  std::unique_ptr<OutputFile> plot = Prepare("--plot", plotFile);
  if (plotFile && !plot) return refused;
  // Comes last because it may create the folder, which a refusal of the other outputs should not
  // leave behind.
  if (eachDir && !PrepareFolder(*eachDir)) return refused;

  // Drawn after the last refusal and written out before play, so even an interrupted run can be
  // repeated with --seed.
  if (!seed) {
    seed = RandomSeed();
    std::fprintf(stderr, "bingo-sim: seed %" PRIu64 "\n", *seed);
  }
  config.seed = *seed;
  config.credit = credit;
  if (pattern) config.debugPattern = *pattern;

  // Without --runs the text goes out while the run plays, and neither a summary nor a report file
  // is made.
  if (!runs) {
    StudyRun one(config, *seed);
    StdoutText out;
    one.run.SetOutput(&out);
    one.run.RunToEnd();
    // Failures during the run were kept by out, so this last write also reports an error from any
    // earlier line.
    if (!out.Write("\n") || !out.Flush()) {
      Say(std::string("cannot write standard output: ") + std::strerror(out.error));
      return writeFailed;
    }
    if (one.run.StoppedByStepLimit()) {
      // A limit reached is not an error: the line goes to standard error and the status stays 0.
      // The two ones select the wording for a single run.
      Say(StepLimitLine(one.slot.data.hands, config.sim.iteration, config.sim.escapeLimit, 1, 1));
    }
    return 0;
  }

  config.runs = *runs;
  config.firstRun = firstRun;
  config.threads = threads;
  // The JSON carries the curves too, so that the plot can be drawn again from shards.
  config.curvePoints = plot || json ? plotPoints : 0;
  // Built once the configuration is complete: seed, run range, threads and curve samples are all
  // set above.
  PayoutStudy study(config);
  // Declared outside the block because the sinks passed to Run refer to it and Failed is asked
  // afterwards.
  std::optional<RunFiles> files;
  if (eachDir) files.emplace(*eachDir);
  std::vector<RunOutcome> outcomes;
  {
    std::optional<ProgressBar> bar;
    // The bar moves its cursor back with carriage returns, which would only clutter a log file, so
    // it is made for a terminal alone. It reads the study's count from its own thread while Run is
    // at work. The block ends its life, and clears its line, before the results are printed.
    if (::isatty(2) != 0) bar.emplace([&] { return study.HandsDone(); }, study.HandsPlanned());
    outcomes =
        study.Run(files ? PayoutStudy::TextSinks([&](std::int32_t i) { return files->Open(i); })
                        : PayoutStudy::TextSinks());
  }
  // The failure has been said by RunFiles, so only the status is left to give. Stopping here keeps
  // figures of an unfinished study out of the report files, whose old contents remain.
  if (files && files->Failed()) return writeFailed;

  const StudySummary summary = StudySummary::Of(config, outcomes);
  // The figures still cover the runs that were cut short, so the line tells how many hands they
  // rest on.
  if (summary.cutRuns > 0) {
    Say(StepLimitLine(summary.pooled.hands, study.HandsPlanned(), config.sim.escapeLimit,
                      summary.cutRuns, summary.runs));
  }
  // The files follow only once standard output has taken its text. A failure at any step leaves
  // the outputs after it as they were, their temporary files removed on return.
  if (!PrintAll(StudyText(summary, outcomes, report))) return writeFailed;
  if (json && !Commit(json, ReportJson::Text(summary, outcomes), *jsonFile)) return writeFailed;
  if (plot && !Commit(plot, ReportPlot::Svg(summary, outcomes), *plotFile)) return writeFailed;
  return 0;
}
