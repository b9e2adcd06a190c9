#pragma once

#include <cstdint>

#include "platform/ads/LocalAdsSdk.h"

// The ad stand-in's words in the player's language (a language id of the texts).
LocalAdsTexts AdStandInTexts(std::int32_t language);
