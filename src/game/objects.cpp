#include "game/objects.h"

namespace velmora {

PointList g_plankObjects;
TileList g_slotTiles;
PointList g_knobs;
PlateList g_plates;
PlateList g_alertPlates;
TileList g_itemTiles;
TileList g_baseTiles;
TileList g_flavourTiles;
Point g_dropPoint{0, 0};

void ClearObjectLists() {
  g_plankObjects.clear();
  g_slotTiles.clear();
  g_knobs.clear();
  g_plates.clear();
  g_alertPlates.clear();
  g_itemTiles.clear();
  g_baseTiles.clear();
  g_flavourTiles.clear();
}

}  // namespace velmora
