// The one engine worker thread of the process and the result it leaves.
//
// Ownership: the process owns the worker; Engine and ResetEngineState drive it.
// Thread-safety: user-interface thread only; the worker itself touches only its
// own board copy, its result slot and g_engineBusy.
// Failure: StartEngineWorker returns false, with g_engineBusy cleared, when the
// thread cannot be started.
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
