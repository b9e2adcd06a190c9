/*
 * Registers the options of recorded, replayed, headless and monkey runs on a command line that
 * already has the program's other options, binding each to a field of the caller's RunOptions.
 * Parsing later fills those fields, so the object must outlive the parse. Pairs that cannot go
 * together are then excluded, mostly by name, which is why the other options must be registered
 * first.
 */
#include "app/RunOptions.h"

#include <CLI/CLI.hpp>
#include <initializer_list>

namespace {

// Each of names that the program has, excluded beside option.
void Excludes(CLI::App& app, CLI::Option* option, std::initializer_list<const char*> names) {
  // A name not registered by now is skipped silently, so a misspelt or later option gets no
  // exclusion. CLI11 applies an exclusion both ways, so one call per pair is enough.
  for (const char* name : names)
    if (CLI::Option* other = app.get_option_no_throw(name)) option->excludes(other);
}

// CLI11 takes an empty result as a pass and other text as the complaint. An empty file name has to
// be refused because an empty string in RunOptions means the option was not given.
CLI::Validator NotEmpty() {
  return CLI::Validator(
      [](const std::string& text) { return text.empty() ? std::string("an empty name") : ""; },
      "FILE");
}

}  // namespace

void RunOptions::Add(CLI::App& app, RunOptions& run) {
  // The count itself is bound elsewhere; this only notes that the user gave it, which a default
  // value could not show.
  if (CLI::Option* frames = app.get_option_no_throw("--frames"))
    frames->each([&run](const std::string&) { run.framesGiven = true; });
  auto* record = app.add_option("--record", run.record,
                                "write every frame's time step and inputs to FILE, to replay")
                     ->check(NotEmpty());
  auto* replay =
      app.add_option("--replay", run.replay,
                     "play FILE back, on a store of its own made from the state it recorded")
          ->check(NotEmpty());
  auto* headless = app.add_flag("--headless", run.headless,
                                "no window and no sound device, as fast as frames can be made");
  app.add_flag("--dump-state", run.dumpState,
               "print credit, jackpot, hands, credit in and out and the state at the end");
  // Starts at 1 because 0 in the field stands for no monkey; --auto-extra likewise keeps 0 for not
  // given.
  auto* monkey = app.add_option("--monkey", run.monkey,
                                "N steps of random presses, the game's invariants checked after "
                                "each (with --seed S to play the same steps again)")
                     ->check(CLI::Range(std::int64_t{1}, std::int64_t{1'000'000'000'000}));
  auto* autoExtra =
      app.add_option("--auto-extra", run.autoExtra, "auto play buys extra balls up to ball N")
          ->check(CLI::Range(33, 45));
  app.add_option("--log-saves", run.logSaves,
                 "append each save's values to FILE, a line per save, before it commits")
      ->check(NotEmpty());

  // Inputs given on the command line are not the player's and could not be played again; a
  // replay brings its own seed, options, window and saved state (and may be recorded again,
  // which writes down the engine's state frame by frame).
  Excludes(app, record, {"--press", "--shot", "--screenshot", "--quit-after"});
  Excludes(app, replay,
           {"--press", "--shot", "--screenshot", "--quit-after", "--seed", "--autoplay",
            "--simulator", "--data-dir", "--window", "--lang"});
  // These two are registered above, so they are linked by pointer. --record and --headless stay
  // allowed with --replay.
  replay->excludes(monkey)->excludes(autoExtra);
  Excludes(app, headless, {"--press", "--shot", "--screenshot", "--quit-after", "--fullscreen"});
  Excludes(app, monkey, {"--press", "--shot", "--screenshot", "--quit-after", "--simulator"});
  // Written by hand, not derived from the calls above, and it also lists pairs excluded elsewhere,
  // such as --recall with --recall-json: a changed exclusion needs its sentence changed too.
  app.footer(
      "Options that do not go together, refused with one line: a replay brings its own seed,\n"
      "language, window, options and saved state, so --replay takes none of --seed, --lang,\n"
      "--window, --data-dir, --autoplay, --simulator, --auto-extra or --monkey; --record,\n"
      "--replay, --headless and --monkey take no --screenshot, --shot, --press or --quit-after;\n"
      "--headless is never --fullscreen, nor --fullscreen --windowed; the monkey plays no\n"
      "--simulator; --recall and --recall-json are one or the other.");
}
