#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Behaviour.h"

class AudioCtrl;
class Text;

// The help screen's one setting: the auto-extra value, the ball count up to which auto play keeps
// buying extra balls. 33 (the main balls) buys none, each step up one more, 45 all twelve. It is
// not saved: every start of the game begins at 33.
class HelpCtrl final : public Behaviour {
 public:
  static constexpr std::int32_t extraAutoMin = 33;  // the ball count after the main drop
  static constexpr std::int32_t extraAutoMax = 45;  // with every extra ball out

  AudioCtrl* audioCtrl = nullptr;  // the button click
  Text* txtExtraAuto = nullptr;    // shows the value

  std::int32_t GetExtraAuto() const { return extraAuto; }
  // The two buttons beside the value: up raises it by one, down lowers it, within the bounds;
  // either clicks, even at a bound.
  void OnClickExtra(bool up);

  void Start() override;  // shows the value
  std::unique_ptr<Component> Copy() const override { return std::make_unique<HelpCtrl>(*this); }
  void Remap(const CloneMap& map) override;

 private:
  void ShowExtraAuto();

  std::int32_t extraAuto = extraAutoMin;
};
