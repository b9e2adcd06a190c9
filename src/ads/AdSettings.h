#pragma once

#include <string>

// The three ad units, as the ad network issues them to the publisher. The defaults name the
// offline stand-in's units; a release build gets the real ones from the command line.
struct AdSettings {
  std::string bannerUnit = "bingo-cascade-banner";              // the banner at the bottom
  std::string interstitialUnit = "bingo-cascade-interstitial";  // between hands and screens
  std::string rewardedUnit = "bingo-cascade-rewarded";          // the video that earns credits
};
