#pragma once

#include <memory>

#include "platform/core/Behaviour.h"

// Makes its node swell and settle for as long as it is shown: the scale goes from base to
// base x (1 + amount) and back once a period, in four sizes. For a banner that has to catch
// the eye (the jackpot).
class Pulse final : public Behaviour {
 public:
  Pulse(float base, float amount, float period);

  void Start() override;
  void Update(float dt) override;
  std::unique_ptr<Component> Copy() const override { return std::make_unique<Pulse>(*this); }

 private:
  float base;
  float amount;
  float period;  // seconds
  float time = 0;
  static constexpr float steps = 3;  // sizes past the base one
};
