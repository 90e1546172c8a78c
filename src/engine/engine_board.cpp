#include "engine/engine_board.h"

#include "game/play_flags.h"

namespace velmora {

EngineBoard EngineBoard::FromLiveLists() {
  EngineBoard board;
  board.plates = g_plates;
  board.alertPlates = g_alertPlates;
  board.slotTiles = g_slotTiles;
  board.itemTiles = g_itemTiles;
  board.baseTiles = g_baseTiles;
  board.flavourTiles = g_flavourTiles;
  board.orderQueue = g_orderQueue;
  board.dropPoint = g_dropPoint;
  board.autoPlayActive = g_autoPlayActive;
  return board;
}

}  // namespace velmora
