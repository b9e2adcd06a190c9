/*
 * Steps the auto-extra value between its bounds and rewrites the readout at start and after each
 * click; a null audioCtrl or txtExtraAuto skips the sound or the text.
 */
#include "help/HelpCtrl.h"

#include <string>

#include "platform/core/CloneMap.h"
#include "platform/core/Text.h"
#include "sound/AudioCtrl.h"

void HelpCtrl::OnClickExtra(bool up) {
  if (audioCtrl) audioCtrl->PlayButton();
  if (up && extraAuto < extraAutoMax) {
    ++extraAuto;
  } else if (!up && extraAuto > extraAutoMin) {
    --extraAuto;
  }
  ShowExtraAuto();
}

void HelpCtrl::Start() {
  ShowExtraAuto();
}

void HelpCtrl::Remap(const CloneMap& map) {
  map.Remap(audioCtrl);
  map.Remap(txtExtraAuto);
}

void HelpCtrl::ShowExtraAuto() {
  if (txtExtraAuto) txtExtraAuto->text = std::to_string(extraAuto);
}
