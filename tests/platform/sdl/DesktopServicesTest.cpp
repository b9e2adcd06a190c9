// The desktop services that need no window: the URL opener and the language.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/sdl/LocaleName.h"
#include "platform/sdl/XdgUrlOpener.h"
#include "platform/services/CapturedLog.h"

namespace {

// Checks two helpers that need no window. The opener is given real program names, one that does
// nothing and one that does not exist, so its Open runs to the end without a browser, and its
// result and log line are compared. The locale code is called directly, with plain strings and
// then with a lookup function in place of the process environment, so nothing global has to be
// changed or restored.
TEST(XdgUrlOpener, RefusesAnythingButHttpAndHttpsWithOneLine) {
  CapturedLog log;
  XdgUrlOpener opener(log, "true");  // a program that does nothing stands in for xdg-open
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.org/", "",
                          "https://", "http:///path", "HTTPS//example.org", "example.org",
                          "https://example.org/a b", "https://example.org/\n--help",
                          "https://example.org/\"$(reboot)\"", "-https://example.org"}) {
    log.lines.clear();
    EXPECT_FALSE(opener.Open(url)) << url;
    ASSERT_EQ(log.lines.size(), 1u) << url;
    EXPECT_EQ(log.lines[0].rfind("url: refused ", 0), 0u) << log.lines[0];
  }
  log.lines.clear();
  EXPECT_TRUE(opener.Open("https://example.org/app?id=1&x=2"));
  EXPECT_TRUE(opener.Open("http://example.org"));
  EXPECT_TRUE(log.lines.empty());

  XdgUrlOpener missing(log, "bc-no-such-program");
  EXPECT_FALSE(missing.Open("https://example.org/"));
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0].rfind("url: cannot start bc-no-such-program", 0), 0u) << log.lines[0];
}

TEST(LocaleName, TakesTheLanguageOutOfALocale) {
  const std::map<std::string, std::string> cases{
      {"pt_BR.UTF-8", "pt"}, {"es-419", "es"}, {"EN", "en"}, {"en_US@euro", "en"}, {"C", ""},
      {"POSIX", ""},         {"C.UTF-8", ""},  {"", ""},     {"1234", ""},         {"x", ""},
      {"fil_PH", "fil"}};
  // An empty code means that no language was found: C and POSIX name none, and neither do digits
  // or a single letter.
  for (const auto& [locale, code] : cases) EXPECT_EQ(LocaleName::Language(locale), code) << locale;
}

// LANGUAGE (first usable entry of its list), then LC_ALL, LC_MESSAGES and LANG.
TEST(LocaleName, FollowsTheEnvironmentInOrder) {
  struct Case {
    std::map<std::string, std::string> env;
    std::string expected;
  };
  // In ":C:es" the empty entry and C are passed over and es wins over LANG. Likewise LC_ALL=C
  // names no language, so the search goes on to LANG.
  const Case cases[] = {
      {{{"LANGUAGE", "pt_BR:en"}, {"LANG", "es_ES.UTF-8"}}, "pt"},
      {{{"LANGUAGE", ":C:es"}, {"LANG", "en_US.UTF-8"}}, "es"},
      {{{"LANGUAGE", ""}, {"LC_ALL", "es_AR.UTF-8"}, {"LANG", "en_US"}}, "es"},
      {{{"LC_MESSAGES", "pt_PT"}, {"LANG", "en_US"}}, "pt"},
      {{{"LC_ALL", "C"}, {"LANG", "es_MX"}}, "es"},
      {{{"LANG", "C.UTF-8"}}, ""},
      {{}, ""},
  };
  for (const Case& c : cases) {
    // Like the real getenv, gives null for an unset name, which differs from one set to "".
    const auto getenv = [&c](const char* name) -> const char* {
      auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(LocaleName::FromEnvironment(getenv), c.expected);
  }
}

}  // namespace
