// The move engine's process-wide decision state.
//
// Ownership: the engine's; the move execution clears the points and the queue.
// Thread-safety: user-interface thread only, except g_engineBusy (see below).
#pragma once

#include <array>
#include <atomic>
#include <string>

#include "game/objects.h"
#include "util/geometry.h"

namespace velmora {

// Clicked in the order 0..3; (-1, -1) marks a point that is not set.
using TargetPoints = std::array<Point, 4>;

inline constexpr TargetPoints kUnsetTargets{kUnsetPoint, kUnsetPoint, kUnsetPoint, kUnsetPoint};

// The decision that move code 9 refers to.
extern TargetPoints g_targetPoints;
// A worker is deciding; cleared by the worker with release once its result is
// ready to be taken.
extern std::atomic<bool> g_engineBusy;
// The last code-9 answer came from the plank rule, not from a worker.
extern bool g_directDecision;
// g_autoPlayActive as seen at the previous NextMoves call.
extern bool g_wasAutoPlaying;
// Raised by the options dialog on OK; forces one new decision, then cleared.
extern bool g_settingsChanged;
// The state string of the last call made while no worker ran.
extern std::string g_lastState;
// g_lastState at the last worker launch.
extern std::string g_stateAtLaunch;
// Slot tiles that appeared since the last launch, newest last.
extern TileList g_orderQueue;
// g_slotTiles and g_itemTiles as they were at the last launch.
extern TileList g_slotTilesAtLaunch;
extern TileList g_itemTilesAtLaunch;

// Waits for a running worker, drops any result it left, and puts every value
// above back to its start value. User-interface thread only.
void ResetEngineState();

}  // namespace velmora
