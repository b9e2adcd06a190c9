// The interstitial pacing: hands are counted as they start, an interstitial is loaded four
// hands before it is due and shown in place of the hand that would follow the last one.
#include "ads/MyAdMob.h"
#include "table/GameCtrl.h"

void GameCtrl::IncriaseInterstitial() {
  if (!admob) return;
  if (admob->GetHandsNeedToInterstitial() == admob->handsPlayedSinceInterstitial + 4) {
    admob->RequestInterstitial();
  }
  admob->handsPlayedSinceInterstitial += 1;
}

bool GameCtrl::CheckInterstitial() {
  if (!admob) return false;
  if (admob->handsPlayedSinceInterstitial < admob->GetHandsNeedToInterstitial()) {
    IncriaseInterstitial();
    return false;
  }
  // Nothing loaded: a load is asked for and the hand goes on; the count stays where it is, so
  // the next hand tries again.
  if (!admob->ShowInterstitial()) return false;
  StopAutoGame();
  return true;
}
