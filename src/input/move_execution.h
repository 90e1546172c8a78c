// Turns the engine's move list into clicks in the game window: a region of the
// region table for codes 0..7, the engine's target points for code 9.
//
// Ownership: keeps nothing; reads and clears g_targetPoints and shortens
// g_orderQueue after a served order.
// Thread-safety: user-interface thread only, and only after g_engineBusy has
// been seen clear (the worker no longer writes the points then).
// Failure behaviour: nothing is clicked while the user holds the primary
// button, while the game is not in front, or into a window that has closed;
// points and regions outside the window are skipped. Input the window system
// refuses ends the list and is reported, never counted as a click; so does a
// point that another window covers (nothing is clicked there), and the
// report names that window.
#pragma once

#include <cstdint>
#include <string>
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

// What one move list did.
struct MoveOutcome {
  // Clicks whose press and release the window system took.
  int clicks_sent = 0;
  // Why the list stopped with a click that did not arrive or was not made
  // because another window covered its point; empty when none.
  std::string not_sent;
  // Why the list was cut short between its clicks, the user having pressed
  // the primary button or another window having come to the front; empty
  // when it was not. Such a list sent clicks_sent clicks and stopped before
  // target point cut_before_point.
  std::string cut;
  int cut_before_point = -1;
};

// Plays the move list. False when a click's input was refused by the window
// system: that click and the rest of the list are not played, and the
// outcome says why. Clicks skipped quietly (the user holds the button, the
// game is not in front, the window closed) leave the result true; so does a
// list stopped at a covered point, for which the outcome says which window
// covered it, and a list the user cut short, for which it says where and why.
bool ExecuteMoves(GameScreen& screen, Desktop& desktop, RandomSource& random,
                  const std::vector<int32_t>& moves, MoveOutcome* outcome = nullptr);

// All four target points become (-1, -1).
void ClearTargetPoints();

// Asks for the game window to become the foreground window.
bool BringGameToFront(GameScreen& screen, Desktop& desktop);

}  // namespace velmora
