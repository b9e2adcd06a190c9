#pragma once

#include <cstdint>

class Slot;

// Watches a simulator run step by step, for figures gathered around the engine's operations.
// The engine's own statistics are left exactly as they are.
class SimObserver {
 public:
  enum class Op { Play, BuyExtra, StopExtra };
  virtual ~SimObserver() = default;
  // Credits the run added to keep playing; they belong to no figure.
  virtual void TopUp(std::int32_t amount) { (void)amount; }
  virtual void Before(Op op, const Slot& slot) { (void)op, (void)slot; }
  virtual void After(Op op, const Slot& slot, std::int32_t rc) { (void)op, (void)slot, (void)rc; }
};
