#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Behaviour.h"
#include "widgets/MyCallBack.h"

class BingoTrack;
class Image;
class Node;
class ResourcesCtrl;
class Shadow;
class Text;

// A ball of the table: rolls itself along a track every frame, turning its spinning part as it
// goes, stops exactly at its stop distance, settles the spin at its stop angle and calls
// onBallStop once, on the frame after the one in which it arrived.
//
// States: idle (no track), travelling (position < distanceEnd), settling, settled (moving false).
// Init starts travelling from any state; ResetBall makes the ball idle.
class BingoBall final : public Behaviour {
 public:
  // --- Set in the scene (the ball builder fills them)
  Image* image = nullptr;        // the body
  Text* text = nullptr;          // the number
  Shadow* textShadow = nullptr;  // of the number; takes the number's colour
  Node* spinObject = nullptr;    // the part that turns

  // --- Motion
  BingoTrack* bingoTrack = nullptr;  // the track followed; null while idle (the table owns it)
  float distanceEnd = 0;             // track units at which the ball stops
  float position = 0;                // track units travelled
  float lastAngleSpeed = 0;          // the last non-zero spin speed met
  float moveSpeed = 0;               // track units per second
  std::int32_t number = 0;           // 1 to 90, set by whoever paints the ball
  float stopAngle = 0;               // degrees, 0 to 360: where the spin comes to rest
  float stopSpin = 0;                // degrees of extra turning after arrival
  bool moving = false;               // true until the spin has settled
  MyCallBack onBallStop;             // called once on arrival, then cleared

  // Starts the ball on a track and places it 0.1 units down it at once.
  void Init(BingoTrack* _bingoTrack, float _distanceEnd, float speed, float _stopAngle,
            float _stopSpin);
  void SetOnBallStop(MyCallBack meth) { onBallStop = std::move(meth); }
  // Parks the ball at (1289, -401), unturned, with no track.
  void ResetBall();

  // Shows number n: the body of its band of ten (capped at the catalogue's last body), the
  // number white on the deep bands 3, 5 and 7 and black on the others, its shadow alike.
  void Paint(const ResourcesCtrl& resources, std::int32_t n);

  void Update(float dt) override;

  std::unique_ptr<Component> Copy() const override { return std::make_unique<BingoBall>(*this); }
  void Remap(const CloneMap& map) override;

 private:
  void Move(float dis);
  void Settle(float dis);

  std::uint32_t starts = 0;  // Init calls, to tell a callback that started the ball again
};
