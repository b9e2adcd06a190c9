#pragma once

#include <string>
#include <string_view>

#include "ads/AdSettings.h"

// The application's settings that are not rules: the two web pages the menu opens and the ad
// units. Each can be given on the command line as KEY=VALUE (--setting); there is no file.
//   more-games-url      the store page listing the publisher's other games
//   social-url          the publisher's page on a social network
//   banner-unit, interstitial-unit, rewarded-unit   the ad units issued by the ad network
struct ShellSettings {
  static constexpr const char* projectPage = "https://bingo-cascade.example.org/";

  std::string moreGamesUrl = projectPage;
  std::string socialUrl = projectPage;
  AdSettings ads;

  // Applies one "KEY=VALUE"; "" when done, else why not (an unknown key, no '=', an address
  // that is not http or https, an empty unit).
  std::string Apply(std::string_view keyValue);
};
