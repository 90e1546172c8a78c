// The play cycle's process-wide values. Written on the user-interface thread
// only; the play flags themselves (g_autoPlayActive, g_singleHintMode) live
// with the game layer, which reads them.
#pragma once

#include <cstdint>

#include "util/geometry.h"

namespace velmora {

extern uint32_t g_singleHintStartTick;
// Since the last counted end of a game, a state without the end marker was
// read while the game window was in front. Starts true, so the first result
// screen after start-up counts.
extern bool g_inGame;
extern int32_t g_gamesPlayed;
extern int32_t g_gamesWon;
// Hold-to-stop: where the cursor was, and when, at the last reset of a hold.
extern Point g_holdAnchor;
extern uint32_t g_holdStartTick;
extern bool g_holdStartTickSet;
// Foreground watchdog: the grace period has been granted.
extern bool g_frontWaitArmed;

void ResetPlayCycleState();

}  // namespace velmora
