// The README's commands run as typed: every preset the Makefile may be given builds and tests,
// and the simulator's examples call bingo-sim where the build puts it.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>

#include "SimCommand.h"

namespace {

// The names of the presets in one list of CMakePresets.json ("configurePresets", ...).
std::set<std::string> PresetNames(const std::string& json, const std::string& list) {
  std::set<std::string> names;
  std::size_t at = json.find("\"" + list + "\"");
  if (at == std::string::npos || (at = json.find('[', at)) == std::string::npos) return names;
  std::size_t end = at;
  for (int depth = 0; end < json.size(); ++end) {
    if (json[end] == '[') ++depth;
    if (json[end] == ']' && --depth == 0) break;
  }
  // A preset's own name stands in its object at the list's first level of braces; a name deeper
  // in (a test filter's, say) is not a preset.
  const std::regex name("^\"name\": *\"([^\"]+)\"");
  int braces = 0;
  for (std::size_t i = at; i < end; ++i) {
    if (json[i] == '{') ++braces;
    if (json[i] == '}') --braces;
    std::smatch m;
    if (braces == 1 && json[i] == '"' &&
        std::regex_search(json.cbegin() + static_cast<std::ptrdiff_t>(i),
                          json.cbegin() + static_cast<std::ptrdiff_t>(end), m, name)) {
      names.insert(m[1].str());
    }
  }
  return names;
}

TEST(Docs, EveryConfigurePresetHasABuildAndATestPreset) {
  // make test PRESET=p runs cmake --build --preset p and ctest --preset p.
  const std::string json = Slurp(std::string(BC_SOURCE_DIR) + "/CMakePresets.json");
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
    EXPECT_TRUE(line.rfind("make sim ARGS=", 0) == 0 || line.rfind(built, 0) == 0) << line;
  }
  EXPECT_GE(examples, 4);
}

}  // namespace
