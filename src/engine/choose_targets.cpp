#include "engine/engine.h"

namespace velmora {
namespace {

Point PointOf(const mainType& tile) {
  return Point{tile.x, tile.y};
}
Point PointOf(const PlateRecord& plate) {
  return Point{plate.x, plate.y};
}

// An alert dish is left alone while an empty holder waits and an order's item
// lies right below the dish: that item is served first.
bool PassedOver(const PlateRecord& plate, const EngineBoard& board) {
  return plate.kind == kAlertPlate && !IsUnset(Engine::FirstEmptyHolder(board.itemTiles)) &&
         !IsUnset(Engine::OrderNearPoint(board.slotTiles, board.itemTiles, plate.x, plate.y));
}

const PlateRecord* ChoosePlate(const EngineBoard& board, const mainType& order) {
  const PlateRecord* taken = nullptr;
  for (const PlateRecord& plate : board.plates) {
    if (plate.colourClass == order.column && plate.markPixels > 0 &&
        (taken == nullptr || plate.markPixels > taken->markPixels) && !PassedOver(plate, board)) {
      taken = &plate;
    }
  }
  if (taken != nullptr) return taken;
  for (const PlateRecord& plate : board.plates) {
    if ((taken == nullptr || plate.markPixels < taken->markPixels) && !PassedOver(plate, board)) {
      taken = &plate;
    }
  }
  return taken;
}

Point DropTargetFor(const PlateRecord& plate, const EngineBoard& board) {
  if (plate.kind != kAlertPlate) return board.dropPoint;
  const Point near = Engine::OrderNearPoint(board.slotTiles, board.itemTiles, plate.x, plate.y);
  if (!IsUnset(near)) return near;
  const Point holder = Engine::FirstEmptyHolder(board.itemTiles);
  if (!IsUnset(holder)) return holder;
  return board.dropPoint;
}

}  // namespace

TargetDecision Engine::ChooseTargets(const EngineBoard& board) {
  TargetDecision decision;
  TargetPoints& targets = decision.targets;
  Point result = kUnsetPoint;

  // The newest order: its base, its flavour, then a dish for it.
  if (!board.plates.empty() && !board.orderQueue.empty()) {
    const mainType& order = board.orderQueue.back();
    for (const mainType& base : board.baseTiles) {
      if (base.row == order.row) result = PointOf(base);
    }
    Point flavour = kUnsetPoint;
    for (const mainType& tile : board.flavourTiles) {
      if (tile.column == order.column) flavour = PointOf(tile);
    }
    targets[1] = flavour;
    if (!IsUnset(result) && !IsUnset(flavour)) {
      if (const PlateRecord* plate = ChoosePlate(board, order)) {
        targets[2] = PointOf(*plate);
        targets[3] = DropTargetFor(*plate, board);
        // A hint is only shown, never clicked, so nothing else would retire
        // the order; the next hint moves on to the one before it.
        if (!board.autoPlayActive) decision.servedOrder = order;
      } else {
        // Every dish waits for the item below it to be served. A base and a
        // flavour with no dish to take them would only leave a raw cake in
        // the hand, and as those two clicks never retire the order, the same
        // two would come back at every step: the ready item goes first.
        result = kUnsetPoint;
        targets[1] = kUnsetPoint;
      }
    }
  }

  // A finished item for a waiting slot, the fullest slot first.
  if (IsUnset(result)) {
    const mainType* bestSlot = nullptr;
    const mainType* bestItem = nullptr;
    for (const mainType& slot : board.slotTiles) {
      for (const mainType& item : board.itemTiles) {
        if (slot.row == item.row && slot.column == item.column &&
            (bestSlot == nullptr || slot.count < bestSlot->count)) {
          bestSlot = &slot;
          bestItem = &item;
        }
      }
    }
    if (bestSlot != nullptr) {
      result = PointOf(*bestItem);
      targets[1] = PointOf(*bestSlot);
      targets[2] = board.dropPoint;
      targets[3] = kUnsetPoint;
    }
  }

  // An alert dish and an empty holder.
  if (IsUnset(result)) {
    for (const PlateRecord& alert : board.alertPlates) {
      for (const mainType& item : board.itemTiles) {
        if (item.marker) {
          result = PointOf(alert);
          targets[1] = PointOf(item);
          targets[2] = kUnsetPoint;
          targets[3] = kUnsetPoint;
        }
      }
    }
  }

  targets[0] = result;
  return decision;
}

}  // namespace velmora
