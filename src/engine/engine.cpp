#include "engine/engine.h"

#include <algorithm>
#include <utility>

#include "engine/engine_worker.h"
#include "game/play_flags.h"

namespace velmora {
namespace {

bool ContainsObject(const TileList& list, const mainType& tile) {
  return std::find(list.begin(), list.end(), tile) != list.end();
}

bool IsTargetSet(const Point& p) {
  return p.x >= 0 && p.y >= 0;
}

// The positions of the state string that name a button the engine presses.
constexpr size_t kDialogPositions = 8;

}  // namespace

Engine::Engine() {
  g_targetPoints = kUnsetTargets;
}

Engine::~Engine() {
  engine_worker::Wait();
}

MoveList Engine::NextMoves(const std::string& state) {
  // One reading of the flag for the whole call: a worker that finishes midway
  // is taken at the next call, never launched over.
  const bool busy = g_engineBusy.load(std::memory_order_acquire);
  if (!busy) {
    // A finished worker's result lands first, as if the worker had written it.
    TakeResult();
    g_lastState = state;
  }

  // When automatic play begins, every slot tile on the board counts as new.
  if (!g_wasAutoPlaying && g_autoPlayActive) g_slotTilesAtLaunch.clear();
  g_wasAutoPlaying = g_autoPlayActive;

  bool changed = g_stateAtLaunch != g_lastState;
  if (!g_orderQueue.empty() && !g_plates.empty()) changed = true;

  if (ListsDiffer(g_slotTiles, g_slotTilesAtLaunch)) {
    changed = true;
    for (const mainType& tile : g_slotTiles) {
      if (!ContainsObject(g_slotTilesAtLaunch, tile) && !ContainsObject(g_orderQueue, tile)) {
        g_orderQueue.push_back(tile);
      }
    }
  }
  if (ListsDiffer(g_itemTiles, g_itemTilesAtLaunch)) changed = true;
  if (g_settingsChanged) {
    changed = true;
    g_settingsChanged = false;
  }

  // A short string has no button beyond its end.
  const size_t dialogEnd = std::min(state.size(), kDialogPositions);
  for (size_t i = 0; i < dialogEnd; ++i) {
    if (state[i] == 'X') {
      g_orderQueue.clear();
      g_stateAtLaunch.clear();
      g_targetPoints = kUnsetTargets;
      return MoveList{static_cast<int32_t>(i)};
    }
  }

  const bool ordersWaitForPlates = !g_orderQueue.empty() && !g_plates.empty();
  if (!g_plankObjects.empty() && !ordersWaitForPlates &&
      !(AnyOrderReady(g_slotTiles, g_itemTiles) && changed)) {
    const size_t used = std::min<size_t>(g_plankObjects.size(), 3);
    for (size_t k = 0; k < used; ++k) g_targetPoints[k] = g_plankObjects[k];
    g_targetPoints[used] = g_dropPoint;
    g_directDecision = true;
    return MoveList{kClickTargetsMove};
  }

  g_directDecision = false;
  if (!busy && changed) LaunchWorker();

  if (IsTargetSet(g_targetPoints[0])) return MoveList{kClickTargetsMove};
  return MoveList{};
}

void Engine::LaunchWorker() {
  g_stateAtLaunch = g_lastState;
  g_itemTilesAtLaunch = g_itemTiles;
  g_slotTilesAtLaunch = g_slotTiles;
  g_targetPoints = kUnsetTargets;
  engine_worker::Start(EngineBoard::FromLiveLists());
}

bool Engine::TakeResult() {
  std::optional<TargetDecision> decision = engine_worker::Take();
  if (!decision) return false;
  g_targetPoints = decision->targets;
  if (decision->servedOrder) {
    // The served order is looked up rather than popped: entries queued since
    // the launch stay, and an order a dialog already dropped is not replaced.
    const auto served =
        std::find(g_orderQueue.rbegin(), g_orderQueue.rend(), *decision->servedOrder);
    if (served != g_orderQueue.rend()) g_orderQueue.erase(std::next(served).base());
  }
  return true;
}

bool Engine::ResultPending() const {
  return engine_worker::ResultPending();
}

void Engine::WaitForWorker() {
  engine_worker::Wait();
}

}  // namespace velmora
