// The help's keys page against the keys the screens really bind: every key a screen answers is
// listed under that screen (or under everywhere), so none is missing or filed under the wrong one.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>

#include "AppFixture.h"
#include "help/HelpTexts.h"
#include "screens/KeyRouter.h"
#include "texts/TextLang.h"

namespace {

using namespace app_test;

// The keys a key cap names: "C  G", "◀ ▶ − +", "1-4", "F11", "SPACE".
std::set<Key> KeysOf(const std::string& cap) {
  static const std::map<std::string, Key> named = {
      {"SPACE", Key::Space}, {"ENTER", Key::Enter}, {"ESC", Key::Escape}, {"F11", Key::F11},
      {"◀", Key::Left},      {"▶", Key::Right},     {"−", Key::Minus},    {"+", Key::Plus}};
  std::set<Key> keys;
  std::istringstream words(cap);
  for (std::string w; words >> w;) {
    if (const auto it = named.find(w); it != named.end()) {
      keys.insert(it->second);
    } else if (w.size() == 3 && w[0] == '1' && w[1] == '-') {
      for (char d = '1'; d <= w[2]; ++d)
        keys.insert(static_cast<Key>(static_cast<int>(Key::Num1) + (d - '1')));
    } else if (w.size() == 1 && w[0] >= 'A' && w[0] <= 'Z') {
      keys.insert(static_cast<Key>(static_cast<int>(Key::A) + (w[0] - 'A')));
    } else {
      ADD_FAILURE() << "a key cap the test does not know: " << w;
    }
  }
  return keys;
}

TEST(KeysPage, EveryKeyAScreenAnswersIsListedUnderThatScreen) {
  // Listed: the table's column, then the other rows, whose English text starts with the screens
  // they work on ("MENU, TABLE: HELP").
  std::map<std::string, std::set<Key>> listed;
  for (const auto& row : HelpTexts::tableKeys)
    for (Key k : KeysOf(row.key)) listed["TABLE"].insert(k);
  for (const auto& row : HelpTexts::otherKeys) {
    const std::string what = TextLang::TranslateText(row.what, 0);
    const std::size_t colon = what.find(':');
    ASSERT_NE(colon, std::string::npos) << what;
    std::istringstream screens(what.substr(0, colon));
    for (std::string s; std::getline(screens >> std::ws, s, ',');)
      for (Key k : KeysOf(row.key)) listed[s].insert(k);
  }
  AppFixture a;
  const std::map<std::string, KeyRouter::ScreenId> screens = {{"MENU", KeyRouter::menu},
                                                              {"TABLE", KeyRouter::table},
                                                              {"HELP", KeyRouter::help},
                                                              {"CREDITS", KeyRouter::credit}};
  for (const auto& [name, id] : screens) {
    for (int k = 1; k < static_cast<int>(Key::Count); ++k) {
      const Key key = static_cast<Key>(k);
      if (!a.parts.keys->Screen(id).Bound(key)) continue;
      EXPECT_TRUE(listed[name].contains(key) || listed["EVERYWHERE"].contains(key))
          << "key " << k << " works on " << name << " and is not listed there";
    }
  }
  // And what is listed under a screen works there; what is listed everywhere is the router's.
  for (const auto& [name, id] : screens)
    for (Key key : listed[name])
      EXPECT_TRUE(a.parts.keys->Screen(id).Bound(key))
          << "key " << static_cast<int>(key) << " is listed on " << name << " but does nothing";
  EXPECT_EQ(listed["EVERYWHERE"], (std::set<Key>{Key::Escape, Key::M, Key::F11}));
}

}  // namespace
