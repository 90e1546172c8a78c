#include "engine/engine_state.h"

#include "engine/engine_testing.h"
#include "engine/engine_worker.h"

namespace velmora {

TargetPoints g_targetPoints = kUnsetTargets;
std::atomic<bool> g_engineBusy{false};
bool g_directDecision = false;
bool g_wasAutoPlaying = false;
bool g_settingsChanged = false;
std::string g_lastState;
std::string g_stateAtLaunch;
TileList g_orderQueue;
TileList g_slotTilesAtLaunch;
TileList g_itemTilesAtLaunch;

void ResetEngineState() {
  // The worker must be gone before its flag is reset, or it would clear the
  // flag of a later launch.
  engine_worker::Discard();
  FailWorkerStartsForTesting(false);
  g_targetPoints = kUnsetTargets;
  g_engineBusy.store(false, std::memory_order_release);
  g_directDecision = false;
  g_wasAutoPlaying = false;
  g_settingsChanged = false;
  g_lastState.clear();
  g_stateAtLaunch.clear();
  g_orderQueue.clear();
  g_slotTilesAtLaunch.clear();
  g_itemTilesAtLaunch.clear();
}

}  // namespace velmora
