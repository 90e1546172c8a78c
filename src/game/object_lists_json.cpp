#include "game/object_lists_json.h"

namespace velmora {

ObjectJson PointJson(const Point& point) {
  return ObjectJson::array({point.x, point.y});
}

ObjectJson PointListJson(const PointList& points) {
  ObjectJson list = ObjectJson::array();
  for (const Point& p : points) list.push_back(PointJson(p));
  return list;
}

ObjectJson TileListJson(const TileList& tiles) {
  ObjectJson list = ObjectJson::array();
  for (const mainType& t : tiles) {
    list.push_back(ObjectJson{{"marker", t.marker},
                              {"row", t.row},
                              {"column", t.column},
                              {"count", t.count},
                              {"x", t.x},
                              {"y", t.y}});
  }
  return list;
}

ObjectJson PlateListJson(const PlateList& plates) {
  ObjectJson list = ObjectJson::array();
  for (const PlateRecord& p : plates) {
    list.push_back(ObjectJson{{"x", p.x},
                              {"y", p.y},
                              {"colourClass", p.colourClass},
                              {"markPixels", p.markPixels},
                              {"kind", p.kind}});
  }
  return list;
}

void AddObjectListsJson(ObjectJson& out) {
  out["plankObjects"] = PointListJson(g_plankObjects);
  out["knobs"] = PointListJson(g_knobs);
  out["slotTiles"] = TileListJson(g_slotTiles);
  out["itemTiles"] = TileListJson(g_itemTiles);
  out["baseTiles"] = TileListJson(g_baseTiles);
  out["flavourTiles"] = TileListJson(g_flavourTiles);
  out["plates"] = PlateListJson(g_plates);
  out["alertPlates"] = PlateListJson(g_alertPlates);
}

}  // namespace velmora
