// The table controller: the ball drop (the 33 main balls, or one extra ball) and drop end.
//
// Balls 0 to 32 roll on tracks 0 to 2 in three columns of eleven, balls 33 to 43 on track 3; along
// a track the balls stop 76 units apart, the first one furthest down. Ball 44 is not rolled.
#include <algorithm>
#include <cstdint>

#include "platform/core/Node.h"
#include "platform/core/Text.h"
#include "sound/AudioCtrl.h"
#include "table/GameCtrl.h"
#include "widgets/BigDisplayCtrl.h"
#include "widgets/BingoBall.h"
#include "widgets/BingoCard.h"
#include "widgets/BingoTrack.h"
#include "widgets/MiniCtrl.h"
#include "widgets/ResourcesCtrl.h"

namespace {

constexpr std::int32_t mainBalls = SlotConf::MainBalls;  // 33
constexpr std::int32_t lastMain = mainBalls - 1;         // the position of the 33rd ball
constexpr std::int32_t lastRolled = 43;                  // ball 44 has no place on the tracks
constexpr float ballSpacing = 76;                        // track units between two resting balls
constexpr float firstRest = 831;  // along its track, where the first ball of a column stops

// The balls of a drop wait this long after each other, rolling this fast (track units a second)
// before the near-win factor; turbo from the start, the speed level from the first ball on.
constexpr float startWait = 1.4f;
constexpr float startSpeed = 4000;
constexpr float turboWait = 0.03f;
constexpr float turboSpeed = 10000;
// The speed level applies to the balls before this one; the later and the extra balls keep the
// pace the thirtieth set.
constexpr std::int32_t pacedBalls = 30;

// Where ball i comes to rest: its track and the distance along it.
std::size_t TrackOf(std::int32_t i) {
  return i < mainBalls ? static_cast<std::size_t>(i % 3) : 3;
}
float DistanceOf(std::int32_t i) {
  if (i < mainBalls) return firstRest - static_cast<float>(i / 3) * ballSpacing;
  return firstRest - static_cast<float>(i - mainBalls) * ballSpacing;
}

constexpr Color countMain{0, 1, 0, 1};      // green up to ball 33
constexpr Color countExtra{1, 0.7f, 0, 1};  // orange from the first extra ball on

}  // namespace

// ---------------------------------------------------------------------------------------------
// Starting a drop

void GameCtrl::StartDrop30(bool turbo) {
  ResetCards();
  sndMaskMaskId = 0;
  miniCtrl->ClearGood();
  miniCtrl->SetStayOn(false);
  fastPay = false;
  extraBlue->SetActive(false);
  goodTotal->text.clear();
  UpdateBallNumbers(0, true);
  bigDisplay->SetDroping();
  pauseDropOne = false;
  ballDroppingExtra = false;
  pauseDrop = false;
  ballDropping = true;
  UpdateButtons();
  sequences.Start(animeBallDropping(0, mainBalls, turbo));
}

void GameCtrl::StartDropExtra() {
  // The engine has counted the new ball already.
  const std::int32_t newBall = static_cast<std::int32_t>(slot.data.ballCount) - 1;
  freeExtra->SetActive(false);
  UpdateBallNumbers(newBall, false);
  // Still one number short of a full card: the ball is scratched open before it rolls.
  if (slot.result.goodCount[0] != 0) {
    scretchBall = 0;
    bigDisplay->SetBigBall(slot.data.balls[newBall], 0);
  }
  bigDisplay->SetDroping();
  ballDroppingExtra = true;
  pauseDrop = false;
  ballDropping = true;
  UpdateButtons();
  sequences.Start(animeBallDropping(newBall, 1, false));
}

void GameCtrl::UpdateBallNumbers(std::int32_t begin, bool rePos) {
  for (std::int32_t p = std::max(begin, 0); p < SlotConf::BallsMax; ++p) {
    BingoBall* b = ball[p];
    if (b == nullptr) continue;
    const std::int32_t n = slot.data.balls[p];
    b->Paint(*resources, n);  // body by band of ten, number and its colour
    if (rePos) b->Owner()->position = ballRestPos;
  }
}

// ---------------------------------------------------------------------------------------------
// The drop sequence

Sequence GameCtrl::animeBallDropping(std::int32_t start, std::int32_t count, bool turbo) {
  float waitTime = startWait;
  float speed = startSpeed;  // before the near-win factor
  float speedMulti = 1;
  float waitTimeGood = 0;
  SlotResult result;

  // Only an extra drop can meet a cover; button 3 scratches it off.
  while (scretchBall >= 0) co_await Wait(0.1);
  if (count >= 1) ballDropping = true;
  if (turbo) {
    waitTime = turboWait;
    speed = turboSpeed;
  }

  for (std::int32_t i = start; i < start + count; ++i) {
    // Pause: the main drop holds here until DROP releases a ball.
    while (start == 0 && pauseDrop && !pauseDropOne) co_await Wait(0.1);
    // The speed level sets the pace up to the thirtieth ball.
    if (i < pacedBalls && !turbo) {
      waitTime = speedList[speedValue][0];
      speed = speedList[speedValue][1];
    }
    // The ball count turns orange with the first extra ball.
    ballCount->text = std::to_string(i + 1);
    ballCount->color = i + 1 <= mainBalls ? countMain : countExtra;
    // A released ball has been taken.
    pauseDropOne = false;
    // The ball's sound: a main ball's or an extra ball's.
    audioCtrl->PlayClip(i <= lastMain ? audioCtrl->sndBall : audioCtrl->sndBallExtra);
    // Roll. The forty-fifth ball has no place on the tracks: drop end comes at once.
    if (i <= lastRolled) {
      ball[i]->Init(bingoTrack[TrackOf(i)].get(), DistanceOf(i), speedMulti * speed, 0, 0);
    } else {
      OnDropEnd();
    }
    // The big display shows the ball's number.
    bigDisplay->SetBigBall(slot.data.balls[i], -1);
    // The cards as they stand after the balls so far; from the last main ball on, the engine's
    // own evaluation of the hand or of the last extra ball.
    if (i < lastMain) {
      slot.MarkBallsInto(i + 1, result);
      slot.CheckPrizes(result, false, false);
    } else {
      result = slot.result;
    }
    // Near a bingo or border, or a double row: slower from the next ball on.
    std::uint32_t goodIds = 0;
    for (const BingoCardResult& card : result.cards) goodIds |= card.maskGoodId;
    if ((goodIds & 0b011u) != 0) {
      speedMulti = 0.5f;
      waitTimeGood = turbo ? 0.3f : std::min(3 * waitTime, 2.2f);
    } else if ((goodIds & 0b100u) != 0) {
      speedMulti = 0.7f;
      waitTimeGood = turbo ? 0.1f : 1.3f * waitTime;
    } else {
      waitTimeGood = 0;
    }
    // The jackpot the engine has credited is left out; its own count-up adds it.
    UpdateDisplay(slot.data.credit - static_cast<std::int32_t>(slot.result.jackpot1),
                  slot.GetPrize(slot.result));
    // From the last main ball on, good cells show what an extra ball would pay: while the offer
    // stands at the last main ball and the first extra ball, and always after them.
    const bool extraValues =
        i > mainBalls || ((i == lastMain || i == mainBalls) && slot.data.state == SlotState::EXTRA);
    for (std::size_t m = 0; m < bingoCards.size(); ++m) {
      const BingoCardResult& card = result.cards[m];
      bingoCards[m]->SetMask(card.maskMark, card.maskPrize, card.maskGood, 0, 0,
                             card.prize + static_cast<std::uint32_t>(slot.bonusPrizeCard[m]),
                             extraValues ? std::span<const std::uint32_t>(card.extraWin)
                                         : std::span<const std::uint32_t>());
    }
    // The mini table lights the prizes the cards stand on.
    std::uint32_t prizeIds = 0;
    for (const BingoCardResult& card : result.cards) prizeIds |= card.maskPrizeId;
    miniCtrl->SetGood(prizeIds);
    // The last ball of the drop ends it when it stops.
    if (i <= lastRolled) {
      if (i + 1 >= start + count)
        ball[i]->SetOnBallStop([this] { OnDropEnd(); });
      else
        ball[i]->onBallStop = nullptr;
    }
    // A fanfare for each newly completed pattern, the highest pattern index first.
    if (result.maskMaskId != sndMaskMaskId) {
      const std::uint32_t sndTmp = result.maskMaskId & ~sndMaskMaskId;
      if (sndTmp != 0) {
        soundPlaying = true;
        for (std::int32_t s = 4; s >= 0; --s) {
          if ((sndTmp & (1u << s)) == 0) continue;
          if (static_cast<std::size_t>(s) >= audioCtrl->sndPrizeMask.size()) continue;
          const AudioCtrl::Clip& clip = audioCtrl->sndPrizeMask[static_cast<std::size_t>(s)];
          audioCtrl->PlayClip(clip);
          co_await Wait(0.9 * audioCtrl->ClipLength(clip));
        }
        soundPlaying = false;
      }
    }
    // The patterns heard so far, so that each fanfare sounds once.
    sndMaskMaskId = result.maskMaskId;
    // The next ball waits its turn, longer near a win.
    co_await Wait(waitTime + waitTimeGood);
  }
}

// ---------------------------------------------------------------------------------------------
// Drop end: the last ball of a drop has stopped (or ball 45 was drawn)

void GameCtrl::OnDropEnd() {
  // A pending bonus comes first; the bonus screen runs drop end again when it is done.
  if (slot.bonus) {
    inBonusGame = true;
    UpdateButtons();
    sequences.Start(GoBonus());
    return;
  }
  // The main drop is over: a jackpot is counted up, the offer is announced.
  if (slot.data.ballCount == static_cast<std::uint32_t>(mainBalls)) {
    if (slot.result.jackpot1 != 0) {
      jackpotPaying = true;
      sequences.Start(animeJackpot());
    }
    if (slot.data.state == SlotState::EXTRA) audioCtrl->PlayClip(audioCtrl->sndExtraOpen);
  }
  switch (slot.data.state) {
    case SlotState::EXTRA:  // the offer
      if (slot.extraPrice == 0) freeExtra->SetActive(true);
      bigDisplay->SetExtraPrice(slot.extraPrice);
      goodTotal->text = std::to_string(slot.result.goodTotal);
      extraBlue->SetActive(true);
      break;
    case SlotState::BET:  // the hand is over and the engine has paid it
      // The extra balls may have run out: nothing is offered any more.
      extraBlue->SetActive(false);
      goodTotal->text.clear();
      StopCardAnimation();
      if (slot.GetPrize(slot.result) != 0) StartAnimePay();
      bigDisplay->SetBolin();
      miniCtrl->SetStayOn(true);
      break;
  }
  // The buttons come back for the offer or the next hand.
  ballDropping = false;
  UpdateButtons();
  CheckHeart();
}
