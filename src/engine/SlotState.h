#pragma once

#include <cstdint>

// BET: between hands, a hand may be bought. EXTRA: the main balls are out, extra balls are offered.
enum class SlotState : std::int32_t { BET = 0, EXTRA = 1 };
