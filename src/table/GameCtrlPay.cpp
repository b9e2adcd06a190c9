// The table controller: the prize and jackpot count-ups. The engine has paid already; these
// only move the amount from the prize readout into the credit readout, a step at a time.
#include <algorithm>
#include <cstdint>

#include "platform/core/Node.h"
#include "sound/AudioCtrl.h"
#include "table/GameCtrl.h"
#include "widgets/BigDisplayCtrl.h"

void GameCtrl::StartAnimePay() {
  prizePaying = true;
  sequences.Start(animePrizePay(static_cast<std::int32_t>(slot.GetPrize(slot.result))));
}

// One bet per card a step; the steps quicken from 0.09 s to 0.05 s. Fast pay ends it at the
// next step.
Sequence GameCtrl::animePrizePay(std::int32_t prizeValue) {
  const std::int32_t pass = slot.data.bet;  // a bet changed meanwhile keeps this step
  float waitTime = 0.1f;
  while (jackpotPaying) co_await Wait(0.1);
  for (;;) {
    if (prizeValue <= 0) {
      fastPay = false;
      prizePaying = false;
      co_return;
    }
    audioCtrl->PlayClip(audioCtrl->sndPay);
    prizeValue = std::max(prizeValue - pass, 0);
    if (fastPay) {
      audioCtrl->PlayClip(audioCtrl->sndPay);
      prizeValue = 0;
    }
    UpdateDisplay(slot.data.credit - prizeValue, static_cast<std::uint32_t>(prizeValue));
    bigDisplay->SetPay(prizeValue);
    waitTime = std::max(waitTime - 0.01f, 0.05f);
    co_await Wait(waitTime);
  }
}

// Two bets a step at first, one bet more every 25 steps, about 33 steps a second, after a
// 2-second opening under the banner. Fast pay does not cut it short.
Sequence GameCtrl::animeJackpot() {
  std::int32_t jack = static_cast<std::int32_t>(slot.result.jackpot1);
  std::int32_t pass = 2 * slot.data.bet;
  std::int32_t frame = 0;
  audioCtrl->PlayClip(audioCtrl->sndJackpotWin);
  jackpotWin->SetActive(true);
  for (std::int32_t i = 0; i < 20; ++i) co_await Wait(0.1);
  const std::uint32_t prizeTotal = slot.GetPrize(slot.result);
  for (;;) {
    if (jack <= 0) {
      jackpotWin->SetActive(false);
      jackpotPaying = false;
      co_return;
    }
    audioCtrl->PlayClip(audioCtrl->sndPay);
    jack = std::max(jack - pass, 0);
    UpdateDisplay(slot.data.credit - jack, prizeTotal);
    co_await Wait(0.03);
    if (++frame % 25 == 0) pass += slot.data.bet;
  }
}
