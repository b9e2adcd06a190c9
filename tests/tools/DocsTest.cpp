// The README's commands run as typed: every preset the Makefile may be given builds and tests,
// and the simulator's examples call bingo-sim where the build puts it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "SimCommand.h"

namespace {

// The names of the presets in one list of CMakePresets.json ("configurePresets", ...).
std::set<std::string> PresetNames(const nlohmann::json& presets, const std::string& list) {
  std::set<std::string> names;
  for (const nlohmann::json& preset : presets.value(list, nlohmann::json::array())) {
    names.insert(preset.value("name", ""));
  }
  return names;
}

TEST(Docs, EveryConfigurePresetHasABuildAndATestPreset) {
  // make test PRESET=p runs cmake --build --preset p and ctest --preset p.
  const std::string text = Slurp(std::string(BC_SOURCE_DIR) + "/CMakePresets.json");
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  ASSERT_TRUE(json.is_object()) << text;
  const std::set<std::string> configure = PresetNames(json, "configurePresets");
  EXPECT_TRUE(configure.count("debug") && configure.count("release")) << json;
  EXPECT_EQ(PresetNames(json, "buildPresets"), configure);
  EXPECT_EQ(PresetNames(json, "testPresets"), configure);
}

TEST(Docs, TheSimulatorExamplesCallTheBuiltCommand) {
  const std::string readme = Slurp(std::string(BC_SOURCE_DIR) + "/README.md");
  const std::size_t from = readme.find("\n## The payout simulator");
  const std::size_t to = readme.find("\n## ", from + 1);
  ASSERT_NE(from, std::string::npos);
  std::istringstream section(readme.substr(from, to - from));
  const std::string built = "build/release/tools/bingo-sim/bingo-sim ";
  ASSERT_NE(std::string(BINGO_SIM).find("/tools/bingo-sim/bingo-sim"), std::string::npos)
      << "the build puts the command where the README says, under the preset's folder";
  int examples = 0;
  bool inShell = false;
  for (std::string line; std::getline(section, line);) {
    if (line.rfind("```", 0) == 0) {
      inShell = line == "```sh";
      continue;
    }
    if (!inShell || line.empty()) continue;
    ++examples;
    // The command itself, or the submit script and GNU parallel given the built command.
    const bool given = line.find(" " + built) != std::string::npos;
    EXPECT_TRUE(line.rfind("make sim ARGS=", 0) == 0 || line.rfind(built, 0) == 0 ||
                (line.rfind("scripts/slurm/submit-study ", 0) == 0 && given) ||
                (line.find(" | parallel ") != std::string::npos && given))
        << line;
  }
  EXPECT_GE(examples, 4);
  const auto script =
      std::filesystem::status(std::string(BC_SOURCE_DIR) + "/scripts/slurm/submit-study");
  EXPECT_NE(script.permissions() & std::filesystem::perms::owner_exec,
            std::filesystem::perms::none);
}

TEST(Docs, WhatTheReadmeSaysOfPIsWhatTheSimulatorPrints) {
  // Without --pick-bonus a pick left pending stays so, and P climbs towards 100 as it counts.
  const std::string readme = Slurp(std::string(BC_SOURCE_DIR) + "/README.md");
  const Outcome o = RunSim("--seed 7 --hands 20000 --every 1000");
  ASSERT_EQ(o.status, 0);
  auto p = [&](const std::string& hands) {
    const std::size_t at = o.out.find("\n" + hands + " ");
    const std::size_t from = o.out.find(" P ", at) + 3;
    return o.out.substr(from, o.out.find(' ', from) - from);
  };
  const std::string said =
      "(with `--seed 7`, " + p("0001000") + " at 1000 hands and " + p("0020000") + " at 20000)";
  EXPECT_NE(readme.find(said), std::string::npos) << said;
  EXPECT_EQ(readme.find("P reads 100.00"), std::string::npos);
}

TEST(Docs, WhatTheReadmeSaysOfAClosedStdoutIsWhatTheSimulatorDoes) {
  const std::string readme = Slurp(std::string(BC_SOURCE_DIR) + "/README.md");
  const Outcome o = RunSim("--seed 1 --hands 100", ">&-");
  const std::string said =
      "A closed stdout is refused before anything is played, one line on stderr\nand exit status " +
      std::to_string(o.status) + ";";
  EXPECT_NE(readme.find(said), std::string::npos) << said;
}

}  // namespace
