// bingo-sim: the payout simulator on the command line. Plays hands on a fresh engine with an
// in-memory store and prints exactly the text the table's simulator panel would show.
#include <CLI/CLI.hpp>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "engine/Slot.h"
#include "platform/services/MemoryPrefs.h"
#include "platform/services/NullLog.h"
#include "platform/services/PcgRandom.h"
#include "platform/services/SystemClock.h"
#include "table/SimulatorRun.h"

namespace {

constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();

std::uint64_t RandomSeed() {
  std::random_device device;
  return (static_cast<std::uint64_t>(device()) << 32) | device();
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{
      "Plays hands of Bingo Cascade unattended on a fresh engine, buying every extra ball it is\n"
      "offered, and prints a header and a statistics line every K hands. Nothing is saved.\n"
      "Line: hands, E credit taken, S credit paid, r % of the credit kept, P % of hands paying\n"
      "within 30 balls (or leaving a bonus pick), E extra balls bought, (counts per prize id,\n"
      "once per ball a prize stands), JACK jackpots won and the credits they paid.",
      "bingo-sim"};

  std::optional<std::uint64_t> seed;
  SimConfig config;
  int bet = 1;
  int cards = 6;
  std::optional<std::int64_t> credit;
  std::optional<int> pattern;

  app.add_option("--seed", seed, "Random seed S (default: drawn at random and written to stderr)")
      ->check(CLI::Validator(
          [](std::string& text) {
            const bool digits = !text.empty() && text.find_first_not_of("0123456789") == text.npos;
            return digits ? std::string() : "Value " + text + " is not a whole number from 0";
          },
          "UINT64"));
  app.add_option("--hands", config.iteration, "Hands N to play (default 1000000)")
      ->check(CLI::Range(1, int32Max));
  app.add_option("--max-steps", config.escapeLimit,
                 "Engine steps M after which the run stops (default 5000000)")
      ->check(CLI::Range(1, int32Max));
  app.add_option("--bet", bet, "Bet B per card, 1 to 10 (default 1)")->check(CLI::Range(1, 10));
  app.add_option("--cards", cards,
                 "Open cards C shown in the header, 1 to 6 (default 6); the run plays six")
      ->check(CLI::Range(1, 6));
  app.add_option("--every", config.lineEvery, "Hands K between statistics lines (default 50000)")
      ->check(CLI::Range(1, int32Max));
  app.add_option("--credit", credit,
                 "Starting credit X, any int32 (default: what a first start loads, 10000)")
      ->check(CLI::Range(static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min()),
                         static_cast<std::int64_t>(int32Max)));
  app.add_option("--debug-pattern", pattern,
                 "Developer pattern P, 0 to 8: hand preparation forces hands counting it")
      ->check(CLI::Range(0, 8));

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::fputs(app.help().c_str(), stdout);
    return 0;
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "bingo-sim: %s (see --help)\n", e.what());
    return 2;
  }

  if (!seed) {
    seed = RandomSeed();
    std::fprintf(stderr, "bingo-sim: seed %" PRIu64 "\n", *seed);
  }

  PcgRandom random(*seed);
  SystemClock clock;
  MemoryPrefs prefs;
  NullLog log;
  Slot slot(random, clock, prefs, log);
  slot.tryInit();
  slot.data.bet = static_cast<std::uint8_t>(bet);
  slot.data.cardOpen = static_cast<std::uint8_t>(cards);
  if (credit) slot.data.credit = static_cast<std::int32_t>(*credit);
  if (pattern) slot.debugMaskId = *pattern;

  SimulatorRun run(slot, config);
  run.RunToEnd();
  std::fputs(run.Text().c_str(), stdout);
  std::fputc('\n', stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
