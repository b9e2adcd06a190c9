#pragma once

class SequenceScheduler;

// What the bonus game needs of the table that opened it: the sequences its reveal runs on, and a
// way to hand the table back when the last pick has been shown.
class BonusHost {
 public:
  virtual void OnBonusEnd() = 0;  // the bonus screen is done: prizes shown, drop end runs again
  virtual SequenceScheduler& Sequences() = 0;

 protected:
  ~BonusHost() = default;
};
