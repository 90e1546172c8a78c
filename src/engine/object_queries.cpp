#include <cstdint>
#include <cstdlib>

#include "engine/engine.h"
#include "game/play_flags.h"
#include "util/geometry.h"

namespace velmora {

bool Engine::ListsDiffer(const TileList& a, const TileList& b) {
  if (a.size() != b.size()) return true;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].column != b[i].column ||
        a[i].row != b[i].row || a[i].marker != b[i].marker) {
      return true;
    }
    // In automatic play a changed pixel count is news too: the slot may be
    // filling up.
    if (g_autoPlayActive && a[i].count != b[i].count) return true;
  }
  return false;
}

bool Engine::AnyOrderReady(const TileList& slotTiles, const TileList& itemTiles) {
  for (const mainType& slot : slotTiles) {
    for (const mainType& item : itemTiles) {
      if (slot.row == item.row && slot.column == item.column) return true;
    }
  }
  return false;
}

Point Engine::FirstEmptyHolder(const TileList& itemTiles) {
  for (const mainType& item : itemTiles) {
    if (item.marker) return Point{item.x, item.y};
  }
  return kUnsetPoint;
}

Point Engine::OrderNearPoint(const TileList& slotTiles, const TileList& itemTiles, int px, int py) {
  const mainType* best = nullptr;
  for (const mainType& slot : slotTiles) {
    for (const mainType& item : itemTiles) {
      // 64-bit difference: coordinates far apart must not wrap into "near".
      const int64_t dx = static_cast<int64_t>(px) - item.x;
      if (PointDistance(px, py, item.x, item.y) < 150.0f && std::llabs(dx) < 30 && item.y > py &&
          slot.row == item.row && slot.column == item.column) {
        if (best == nullptr || slot.count < best->count) best = &slot;
      }
    }
  }
  return best == nullptr ? kUnsetPoint : Point{best->x, best->y};
}

}  // namespace velmora
