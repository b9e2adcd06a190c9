#pragma once

#include <cstdint>

// How a hand ended: paid when no extra ball was offered any more, the player's CANCEL, the last
// extra ball, or settled by the game as it quit.
enum class HandEnd : std::int32_t { Collected = 0, Cancel = 1, LastBall = 2, Quit = 3 };
