#include "widgets/BingoBall.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/CloneMap.h"
#include "platform/core/Image.h"
#include "platform/core/Node.h"
#include "platform/core/Shadow.h"
#include "platform/core/Text.h"
#include "widgets/BingoTrack.h"
#include "widgets/ResourcesCtrl.h"

void BingoBall::Init(BingoTrack* _bingoTrack, float _distanceEnd, float speed, float _stopAngle,
                     float _stopSpin) {
  ++starts;
  bingoTrack = _bingoTrack;
  distanceEnd = _distanceEnd;
  position = 0;
  lastAngleSpeed = 0;
  moveSpeed = speed;
  stopAngle = _stopAngle < 0 ? _stopAngle + 360 : _stopAngle;
  stopSpin = _stopSpin;
  moving = true;

  // The whole turn the ball will make on its way, so that the spin can start where it ends up
  // just short of the stop angle (by stopSpin + 10 degrees, which settling then makes up).
  float rem = _distanceEnd;
  float sum = 0;
  if (bingoTrack) {
    for (const auto& segment : bingoTrack->track) {
      if (!segment) continue;
      const float len = segment->Length();
      const float part = len < rem ? len : rem;
      rem = len < rem ? rem - len : 0;
      if (segment->spinSpeed != 0) lastAngleSpeed = segment->spinSpeed;
      sum += part * segment->spinSpeed;
    }
  }
  const float a = std::fmod(sum, 360.0f);
  const float startAngle = lastAngleSpeed > 0 ? -(stopSpin + 10) - a : (stopSpin + 10) - a;
  if (spinObject) spinObject->rotation = startAngle;

  Move(0.1f);
}

void BingoBall::ResetBall() {
  Owner()->position = {1289, -401, 0};
  Owner()->rotation = 0;
  bingoTrack = nullptr;
}

void BingoBall::Paint(const ResourcesCtrl& resources, std::int32_t n) {
  const auto last = static_cast<std::int32_t>(resources.ballColor.size()) - 1;
  const std::int32_t band = std::clamp(n > 0 ? (n - 1) / 10 : 0, 0, last);
  const bool deep = band == 3 || band == 5 || band == 7;
  const Color ink = deep ? Color{1, 1, 1, 1} : Color{0, 0, 0, 1};
  number = n;
  if (image) image->sprite = resources.ballColor[static_cast<std::size_t>(band)];
  if (text) {
    text->color = ink;
    text->text = std::to_string(n);
  }
  if (textShadow) textShadow->effectColor = ink;
}

void BingoBall::Update(float dt) {
  if (bingoTrack && moving) Move(dt * moveSpeed);
}

void BingoBall::Remap(const CloneMap& map) {
  map.Remap(image);
  map.Remap(text);
  map.Remap(textShadow);
  map.Remap(spinObject);
}

void BingoBall::Move(float dis) {
  if (position >= distanceEnd) {
    Settle(dis);
    return;
  }

  // A step that would overshoot ends exactly at the stop distance.
  const float remaining = distanceEnd - position;
  const float step = remaining > dis ? dis : remaining;
  position = remaining > dis ? position + dis : distanceEnd;
  if (!bingoTrack) return;

  // The segment under the new position; past an empty entry or the track's end the ball stays
  // where it was last placed.
  const auto& segments = bingoTrack->track;
  float local = position;
  std::size_t i = 0;
  float len = 0;
  for (;; ++i) {
    if (i >= segments.size() || !segments[i]) return;
    len = segments[i]->Length();
    if (len >= local) break;
    local -= len;
  }
  const BingoTrackSegment& segment = *segments[i];
  if (segment.spinSpeed != 0) lastAngleSpeed = segment.spinSpeed;

  const float t = len > 0 ? local / len : 0;
  Owner()->position = {segment.start.x + (segment.end.x - segment.start.x) * t,
                       segment.start.y + (segment.end.y - segment.start.y) * t, 0};

  if (!spinObject) return;
  // A step that began on the previous segment turns at that segment's speed up to the joint.
  float counted = step;
  if (step > local && i >= 1) {
    spinObject->rotation += (step - local) * segments[i - 1]->spinSpeed;
    counted = local;
  }
  spinObject->rotation += counted * segment.spinSpeed;
}

void BingoBall::Settle(float dis) {
  if (onBallStop) {
    // Taken out before the call: the callback may hand this ball a new callback, or start it
    // again, and neither must be undone here.
    MyCallBack call = std::move(onBallStop);
    onBallStop = nullptr;
    const auto startsBefore = starts;
    call();
    if (starts != startsBefore) return;
  }
  if (!spinObject) return;

  const float cur = std::fmod(std::trunc(spinObject->rotation), 360.0f);
  if (cur == stopAngle) {
    moving = false;
    return;
  }
  float next = 0;
  if (lastAngleSpeed > 0) {
    const float base = stopAngle < cur ? cur - 360 : cur;
    next = base + lastAngleSpeed * dis;
    if (next > stopAngle) {
      next = stopAngle;
      moving = false;
    }
  } else {
    const float base = stopAngle > cur ? cur + 360 : cur;
    next = base + lastAngleSpeed * dis;
    if (next < stopAngle) {
      next = stopAngle;
      moving = false;
    }
  }
  spinObject->rotation = next;
}
