#include "ui/Pulse.h"

#include <cmath>
#include <numbers>

#include "platform/core/Node.h"

Pulse::Pulse(float baseScale, float swell, float seconds)
    : base(baseScale), amount(swell), period(seconds) {}

void Pulse::Start() {
  Owner()->scale = {base, base, 1};
}

void Pulse::Update(float dt) {
  time = std::fmod(time + dt, period);
  const float phase = 0.5f - 0.5f * std::cos(2 * std::numbers::pi_v<float> * time / period);
  // In a few steps, not smoothly: the renderer keeps each size it has drawn, so the pulse costs
  // a handful of pictures once instead of a new one every frame.
  const float k = base * (1 + amount * std::round(phase * steps) / steps);
  Owner()->scale = {k, k, 1};
}
