// Turns the engine's move list into clicks in the game window: a region of the
// region table for codes 0..7, the engine's target points for code 9.
//
// Ownership: keeps nothing; reads and clears g_targetPoints and shortens
// g_orderQueue after a served order.
// Thread-safety: user-interface thread only, and only after g_engineBusy has
// been seen clear (the worker no longer writes the points then).
// Failure behaviour: quiet. Nothing is clicked while the user holds the
// primary button, while the game is not in front, or into a window that has
// closed; points and regions outside the window are skipped.
#pragma once

#include <cstdint>
#include <vector>

#include "game/game_screen.h"
#include "platform/desktop.h"
#include "util/random_source.h"

namespace velmora {

// The click box of a target point is (x - 3, y - 3, x + 3, y + 3).
inline constexpr int kTargetClickRadius = 3;
// Timing of every click of a move: cursor put back 20 ms after the release,
// no settle delay, button held 8..15 ms.
inline constexpr int kMoveRestoreDelayMs = 20;
inline constexpr int kMoveSettleDelayMs = 0;
inline constexpr int kMoveHoldBaseMs = 8;

// Plays the move list; always true. `clicks_sent`, when given, receives the
// number of clicks that were actually sent.
bool ExecuteMoves(GameScreen& screen, Desktop& desktop, RandomSource& random,
                  const std::vector<int32_t>& moves, int* clicks_sent = nullptr);

// All four target points become (-1, -1).
void ClearTargetPoints();

// Asks for the game window to become the foreground window.
bool BringGameToFront(GameScreen& screen, Desktop& desktop);

}  // namespace velmora
