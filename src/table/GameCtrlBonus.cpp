// The hand-over to the bonus game after a drop, and back.
#include <string>

#include "bonus/Bonus1.h"
#include "platform/core/Text.h"
#include "table/GameCtrl.h"
#include "widgets/BingoCard.h"

// The table stays in its drop state all along: drop end has returned before ballDropping was
// cleared, so auto play and the panel wait for the bonus game.
Sequence GameCtrl::GoBonus() {
  for (int i = 0; i < 21; ++i) co_await Wait(0.1);
  bonus1->Show(slot, *resources, *audioCtrl, *this);
}

void GameCtrl::OnBonusEnd() {
  inBonusGame = false;
  for (std::int32_t c = 0; c < slot.data.cardOpen; ++c) {
    bingoCards[c]->SetPrize(static_cast<std::int32_t>(slot.GetPrizeCard(c, slot.result)));
  }
  prize->text = std::to_string(slot.GetPrize(slot.result));
  OnDropEnd();
}
