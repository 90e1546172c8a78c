// What a worker decides on, and what it decides.
//
// Ownership: plain values; a worker owns its EngineBoard for its whole run.
// Thread-safety: not shared; the live lists may be refilled while it decides.
#pragma once

#include <optional>

#include "engine/engine_state.h"
#include "game/objects.h"

namespace velmora {

// Copies of the lists, the drop point and the play flag taken at a launch.
struct EngineBoard {
  PlateList plates;
  PlateList alertPlates;
  TileList slotTiles;
  TileList itemTiles;
  TileList baseTiles;
  TileList flavourTiles;
  TileList orderQueue;
  Point dropPoint = kUnsetPoint;
  bool autoPlayActive = false;

  // Copies the live lists, g_dropPoint and g_autoPlayActive.
  static EngineBoard FromLiveLists();
};

struct TargetDecision {
  TargetPoints targets = kUnsetTargets;
  // Set when a hint-only decision served this order: the user-interface
  // thread removes it from g_orderQueue when it takes the result.
  std::optional<mainType> servedOrder;

  friend bool operator==(const TargetDecision&, const TargetDecision&) = default;
};

}  // namespace velmora
