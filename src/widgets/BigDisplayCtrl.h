#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Behaviour.h"

class Image;
class Node;
class Outline;
class ResourcesCtrl;
class Text;

// The table's big display: a picture area (an animal between hands, the ball just drawn, or the
// extra-ball badge with its price) over a message line (balls dropping, press play, the extra
// ball offer, the amount being paid). Between hands the animal and the press-play message are
// animated, and during the offer the price blinks, one tick every 0.6 s.
//
// The children of its node, in this order (see BuildBigDisplay): 0 the animal image; 1 the big
// ball image, its first child the number text; 2 the badge image, its first child the price
// text; 3 the scratch cover image; 4 the dropping message; 5 the press-play text with an outline
// on the same node; 6 the offer text; 7 the payout message, its second child the amount text.
class BigDisplayCtrl final : public Behaviour {
 public:
  static constexpr float tickPeriod = 0.6f;  // seconds; a tick needs the timer above it
  // The price's font size up to three figures; a longer price is drawn smaller, so that it keeps
  // to the badge's plate (figures of the bold face are 0.7 of the size wide).
  static constexpr int priceFontSize = 56;
  static constexpr int priceFigures = 3;

  ResourcesCtrl* resources = nullptr;  // empty until Init
  Image* bolin = nullptr;              // the animal figure between hands
  Image* bigBall = nullptr;
  Text* bigBalNum = nullptr;
  Image* extra = nullptr;  // the extra-ball badge
  Text* extraValue = nullptr;
  Image* scratch = nullptr;  // the scratch cover over the big ball
  Node* msgDroping = nullptr;
  Text* msgPlay = nullptr;
  Outline* msgPlayOutline = nullptr;
  Text* msgExtra = nullptr;
  Node* msgPay = nullptr;
  Text* msgPayValue = nullptr;
  std::int32_t state = 0;      // 0 animal and press play, 1 big ball, 2 extra price
  float ctrlTimer = 0;         // seconds since the last tick
  std::int32_t ctrlPos = 0;    // tick counter
  std::int32_t animBolin = 0;  // the animal shown, 0 to 3

  // Remembers the catalogue, finds the eight children and hides them all. Once.
  void Init(ResourcesCtrl& res);
  void SetBolin();      // the next animal, and press play
  void SetPressPlay();  // the message line only
  // The ball num (1 to 90) under scratch frame scretchPos, uncovered when that is not a frame.
  void SetBigBall(std::int32_t num, std::int32_t scretchPos);
  void SetDroping();                       // the message line only
  void SetPay(std::int32_t pay);           // the message line only
  void SetExtraPrice(std::int32_t price);  // the badge and the offer

  void Update(float dt) override;  // the animation tick
  std::unique_ptr<Component> Copy() const override {
    return std::make_unique<BigDisplayCtrl>(*this);
  }
  void Remap(const CloneMap& map) override;

 private:
  void ShowMessage(const Node* shown);
};
