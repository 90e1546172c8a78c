#include "cli/read_result_json.h"

#include "game/recognition_state.h"

namespace velmora::cli {

ObjectJson ReadResultJson(const GameScreen& screen, bool located, const std::string& state,
                          const ObjectJson& stars) {
  ObjectJson regions = ObjectJson::array();
  for (const Rect& rect : screen.regions) {
    regions.push_back(ObjectJson::array({rect.left, rect.top, rect.right, rect.bottom}));
  }
  ObjectJson out{
      {"located", located},
      {"screenKind", g_screenKind},
      {"origin", PointJson(Point{screen.originX, screen.originY})},
      {"state", state},
      {"regions", regions},
      {"stars", stars},
      {"levelWon", g_levelWon},
  };
  AddObjectListsJson(out);
  return out;
}

}  // namespace velmora::cli
