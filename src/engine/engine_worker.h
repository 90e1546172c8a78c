// The one engine worker thread of the process and the result it leaves.
//
// Ownership: the process's; Engine and ResetEngineState drive it.
// Thread-safety: user-interface thread only (the worker touches its own slot).
// Failure: Start returns false, with g_engineBusy cleared, on a refused start.
#pragma once

#include <optional>

#include "engine/engine_board.h"

namespace velmora::engine_worker {

// Sets g_engineBusy and starts a worker that runs ChooseTargets on the board.
// Requires that no result is pending.
bool Start(EngineBoard board);

// A started worker's result has not been taken yet.
bool ResultPending();

// The finished worker's decision, once g_engineBusy reads false; nothing while
// it runs or when no result waits.
std::optional<TargetDecision> Take();

// Joins a running worker; a pending result stays pending.
void Wait();

// Joins a running worker and forgets its result.
void Discard();

}  // namespace velmora::engine_worker
