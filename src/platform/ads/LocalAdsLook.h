#pragma once

#include "platform/core/Color.h"

// The colours of the stand-in's advertisements. The program hands its own (the game's palette);
// these plain ones are for a host that has none.
struct LocalAdsLook {
  Color bannerFill{0.2f, 0.2f, 0.2f, 1};
  Color bannerInk{1, 1, 1, 1};
  Color screenFill{0, 0, 0, 0.96f};  // the interstitial's and the rewarded video's backdrop
  Color titleInk{1, 1, 1, 1};
  Color countdownInk{1, 1, 1, 1};
  Color closeFill{0.4f, 0.4f, 0.4f, 1};
  Color closeInk{1, 1, 1, 1};
  Color shadowInk{0, 0, 0, 0.6f};  // the outline around every text
};
