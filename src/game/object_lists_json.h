// The detected-object records and lists as JSON, in the one shape that
// velmora-cli and the bug report write and velmora-cli decide reads:
// points as [x, y], tiles as {"marker", "row", "column", "count", "x", "y"},
// dishes as {"x", "y", "colourClass", "markPixels", "kind"}.
// Thread-safety: reads the process-wide lists; user-interface thread only.
#pragma once

#include <nlohmann/json.hpp>

#include "game/objects.h"
#include "util/geometry.h"

namespace velmora {

using ObjectJson = nlohmann::ordered_json;

ObjectJson PointJson(const Point& point);
ObjectJson PointListJson(const PointList& points);
ObjectJson TileListJson(const TileList& tiles);
ObjectJson PlateListJson(const PlateList& plates);

// Adds the eight lists of the last board read under "plankObjects", "knobs",
// "slotTiles", "itemTiles", "baseTiles", "flavourTiles", "plates" and
// "alertPlates", in that order.
void AddObjectListsJson(ObjectJson& out);

}  // namespace velmora
