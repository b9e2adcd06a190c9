#pragma once

#include <memory>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"

class AudioCtrl;
class Text;

// The no-credit answer seen rather than heard: while the sound is off, a press the engine
// refuses for want of credit turns the table's credit readout red for a moment.
class CreditFlash final : public Behaviour {
 public:
  static constexpr float seconds = 0.3f;
  static constexpr Color red{1, 0.2f, 0.2f, 1};

  Text* credit = nullptr;          // the table's credit readout
  AudioCtrl* audioCtrl = nullptr;  // whose sndNoCredit is the answer

  // A one-shot that was not heard; the no-credit clip starts (or restarts) the flash.
  void OnSilenced(std::string_view clip);
  bool Flashing() const { return left > 0; }

  void Update(float dt) override;
  std::unique_ptr<Component> Copy() const override { return nullptr; }

 private:
  float left = 0;  // seconds of red still to show
  Color normal;    // the readout's own colour, put back after
};
