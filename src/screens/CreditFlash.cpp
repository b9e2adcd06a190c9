/*
 * Reddens the credit readout on a silenced no-credit clip until Update has counted the time down.
 */
#include "screens/CreditFlash.h"

#include "platform/core/Text.h"
#include "sound/AudioCtrl.h"

void CreditFlash::OnSilenced(std::string_view clip) {
  if (credit == nullptr || audioCtrl == nullptr || audioCtrl->sndNoCredit.empty() ||
      clip != audioCtrl->sndNoCredit)
    return;
  // A restart while red keeps the colour saved first; saving again would store red.
  if (left <= 0) normal = credit->color;
  left = seconds;
  credit->color = red;
}

void CreditFlash::Update(float dt) {
  if (left <= 0) return;
  left -= dt;
  if (left <= 0) credit->color = normal;
}
