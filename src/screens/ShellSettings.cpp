/*
 * Turns one KEY=VALUE text into a changed setting or a message telling why not. Each value is
 * checked before it is stored, so a refused one leaves the old setting standing.
 */
#include "screens/ShellSettings.h"

#include "platform/core/WebAddress.h"

std::string ShellSettings::Apply(std::string_view keyValue) {
  // Only the first '=' splits, so a value may contain more of them: social-url=X?id=5 gives
  // X?id=5.
  const std::size_t equals = keyValue.find('=');
  if (equals == std::string_view::npos) return "expected KEY=VALUE";
  const std::string_view key = keyValue.substr(0, equals);
  const std::string value(keyValue.substr(equals + 1));
  if (key == "more-games-url" || key == "social-url") {
    // Refused here rather than by the opener, so a typo is told at start and not at a click.
    if (!IsWebAddress(value)) return std::string(key) + ": not an http or https address";
    (key == "more-games-url" ? moreGamesUrl : socialUrl) = value;
    return {};
  }
  // Stays null for an unknown key, which the next test reports.
  std::string* unit = key == "banner-unit"         ? &ads.bannerUnit
                      : key == "interstitial-unit" ? &ads.interstitialUnit
                      : key == "rewarded-unit"     ? &ads.rewardedUnit
                                                   : nullptr;
  if (unit == nullptr)
    return "unknown key " + std::string(key) +
           " (more-games-url, social-url, banner-unit, interstitial-unit, rewarded-unit)";
  if (value.empty()) return std::string(key) + ": an empty unit";
  *unit = value;
  return {};
}
