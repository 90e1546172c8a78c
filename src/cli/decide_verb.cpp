// velmora-cli decide FILE.json|-
//
// Runs one engine decision on a board and engine state given as JSON, waits
// for a worker it started, takes its result and prints what the engine
// answered and the engine state after the call, as one JSON object.
//
// Input: an object. "state" is required: ten characters, each '.' or 'X', as
// the screen reader produces them. Every other key is optional and starts at
// the program's start value: "autoPlayActive" (bool), "dropPoint" ([x, y]),
// "plankObjects" and "knobs" (lists of [x, y]), "slotTiles", "itemTiles",
// "baseTiles", "flavourTiles", "orderQueue", "slotTilesAtLaunch",
// "itemTilesAtLaunch" (lists of {"marker", "row", "column", "count", "x",
// "y"}), "plates" and "alertPlates" (lists of {"x", "y", "colourClass",
// "markPixels", "kind"}), "stateAtLaunch" and "lastState" (strings),
// "wasAutoPlaying" and "settingsChanged" (bools), "targetPoints" (four
// [x, y]). Missing record fields take the record defaults; unknown keys are
// ignored, so the output of `inspect --json` can be fed in as it is.
//
// Exit codes: 0 decided; 2 usage error, unreadable file or malformed input
// (bad JSON, a wrong type, a number outside the 32-bit range, a bad state).
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <ios>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "cli/verbs.h"
#include "engine/engine.h"
#include "engine/engine_state.h"
#include "game/object_lists_json.h"
#include "game/objects.h"
#include "game/play_flags.h"
#include "util/utf8_path.h"

namespace velmora::cli {
namespace {

using nlohmann::json;

constexpr size_t kStateLength = 10;

// A fault in the input, with the place where it was found.
class InputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

int32_t ReadInt(const json& value, const std::string& where) {
  if (!value.is_number_integer()) throw InputError(where + " must be an integer");
  if (value.is_number_unsigned()) {
    if (value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
      throw InputError(where + " is outside the 32-bit integer range");
    }
    return static_cast<int32_t>(value.get<uint64_t>());
  }
  const int64_t number = value.get<int64_t>();
  if (number < std::numeric_limits<int32_t>::min() ||
      number > std::numeric_limits<int32_t>::max()) {
    throw InputError(where + " is outside the 32-bit integer range");
  }
  return static_cast<int32_t>(number);
}

bool ReadBool(const json& value, const std::string& where) {
  if (!value.is_boolean()) throw InputError(where + " must be true or false");
  return value.get<bool>();
}

std::string ReadString(const json& value, const std::string& where) {
  if (!value.is_string()) throw InputError(where + " must be a string");
  return value.get<std::string>();
}

Point ReadPoint(const json& value, const std::string& where) {
  if (!value.is_array() || value.size() != 2) throw InputError(where + " must be [x, y]");
  return Point{ReadInt(value[0], where + "[0]"), ReadInt(value[1], where + "[1]")};
}

const json& ReadArray(const json& value, const std::string& where) {
  if (!value.is_array()) throw InputError(where + " must be a list");
  return value;
}

const json& ReadObject(const json& value, const std::string& where) {
  if (!value.is_object()) throw InputError(where + " must be an object");
  return value;
}

mainType ReadTile(const json& value, const std::string& where) {
  ReadObject(value, where);
  mainType tile;
  if (value.contains("marker")) tile.marker = ReadBool(value["marker"], where + ".marker");
  if (value.contains("row")) tile.row = ReadInt(value["row"], where + ".row");
  if (value.contains("column")) tile.column = ReadInt(value["column"], where + ".column");
  if (value.contains("count")) tile.count = ReadInt(value["count"], where + ".count");
  if (value.contains("x")) tile.x = ReadInt(value["x"], where + ".x");
  if (value.contains("y")) tile.y = ReadInt(value["y"], where + ".y");
  return tile;
}

PlateRecord ReadPlate(const json& value, const std::string& where) {
  ReadObject(value, where);
  PlateRecord plate;
  if (value.contains("x")) plate.x = ReadInt(value["x"], where + ".x");
  if (value.contains("y")) plate.y = ReadInt(value["y"], where + ".y");
  if (value.contains("colourClass")) {
    plate.colourClass = ReadInt(value["colourClass"], where + ".colourClass");
  }
  if (value.contains("markPixels")) {
    plate.markPixels = ReadInt(value["markPixels"], where + ".markPixels");
  }
  if (value.contains("kind")) plate.kind = ReadInt(value["kind"], where + ".kind");
  return plate;
}

void ReadTiles(const json& input, const char* key, TileList& out) {
  out.clear();
  if (!input.contains(key)) return;
  const json& list = ReadArray(input[key], key);
  for (size_t i = 0; i < list.size(); ++i) {
    out.push_back(ReadTile(list[i], std::string(key) + "[" + std::to_string(i) + "]"));
  }
}

void ReadPlates(const json& input, const char* key, PlateList& out) {
  out.clear();
  if (!input.contains(key)) return;
  const json& list = ReadArray(input[key], key);
  for (size_t i = 0; i < list.size(); ++i) {
    out.push_back(ReadPlate(list[i], std::string(key) + "[" + std::to_string(i) + "]"));
  }
}

void ReadPoints(const json& input, const char* key, PointList& out) {
  out.clear();
  if (!input.contains(key)) return;
  const json& list = ReadArray(input[key], key);
  for (size_t i = 0; i < list.size(); ++i) {
    out.push_back(ReadPoint(list[i], std::string(key) + "[" + std::to_string(i) + "]"));
  }
}

std::string ReadState(const json& input) {
  if (!input.contains("state")) throw InputError("\"state\" is missing");
  std::string state = ReadString(input["state"], "state");
  if (state.size() != kStateLength || state.find_first_not_of(".X") != std::string::npos) {
    throw InputError("state must be ten characters, each '.' or 'X'");
  }
  return state;
}

// Fills the play flag, the object lists and the engine state from the input.
std::string LoadInput(const json& input) {
  ReadObject(input, "the input");
  const std::string state = ReadState(input);
  if (input.contains("autoPlayActive")) {
    g_autoPlayActive = ReadBool(input["autoPlayActive"], "autoPlayActive");
  }
  if (input.contains("dropPoint")) g_dropPoint = ReadPoint(input["dropPoint"], "dropPoint");
  ReadPoints(input, "plankObjects", g_plankObjects);
  ReadPoints(input, "knobs", g_knobs);
  ReadTiles(input, "slotTiles", g_slotTiles);
  ReadTiles(input, "itemTiles", g_itemTiles);
  ReadTiles(input, "baseTiles", g_baseTiles);
  ReadTiles(input, "flavourTiles", g_flavourTiles);
  ReadPlates(input, "plates", g_plates);
  ReadPlates(input, "alertPlates", g_alertPlates);

  ReadTiles(input, "orderQueue", g_orderQueue);
  ReadTiles(input, "slotTilesAtLaunch", g_slotTilesAtLaunch);
  ReadTiles(input, "itemTilesAtLaunch", g_itemTilesAtLaunch);
  if (input.contains("stateAtLaunch")) {
    g_stateAtLaunch = ReadString(input["stateAtLaunch"], "stateAtLaunch");
  }
  if (input.contains("lastState")) g_lastState = ReadString(input["lastState"], "lastState");
  if (input.contains("wasAutoPlaying")) {
    g_wasAutoPlaying = ReadBool(input["wasAutoPlaying"], "wasAutoPlaying");
  }
  if (input.contains("settingsChanged")) {
    g_settingsChanged = ReadBool(input["settingsChanged"], "settingsChanged");
  }
  if (input.contains("targetPoints")) {
    const json& points = ReadArray(input["targetPoints"], "targetPoints");
    if (points.size() != g_targetPoints.size()) {
      throw InputError("targetPoints must hold four [x, y]");
    }
    for (size_t k = 0; k < g_targetPoints.size(); ++k) {
      g_targetPoints[k] = ReadPoint(points[k], "targetPoints[" + std::to_string(k) + "]");
    }
  }
  return state;
}

ObjectJson OutputJson(const MoveList& moves, bool workerStarted) {
  ObjectJson targets = ObjectJson::array();
  for (const Point& p : g_targetPoints) targets.push_back(PointJson(p));
  return ObjectJson{{"moves", moves},
                    {"targetPoints", targets},
                    {"directDecision", g_directDecision},
                    {"workerStarted", workerStarted},
                    {"orderQueue", TileListJson(g_orderQueue)},
                    {"slotTilesAtLaunch", TileListJson(g_slotTilesAtLaunch)},
                    {"itemTilesAtLaunch", TileListJson(g_itemTilesAtLaunch)},
                    {"stateAtLaunch", g_stateAtLaunch},
                    {"lastState", g_lastState},
                    {"wasAutoPlaying", g_wasAutoPlaying},
                    {"settingsChanged", g_settingsChanged}};
}

// Reads the whole file, or standard input for "-". On failure returns false
// with the reason in `error`.
bool ReadText(const std::string& path, std::string& text, std::string& error) {
  if (path == "-") {
    char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) text.append(buffer, got);
    if (std::ferror(stdin) == 0) return true;
    error = std::strerror(errno);
    return false;
  }
  // Through a path, not the narrow fopen: on Windows that would read the
  // name in the ANSI code page and miss a file in a folder named in another
  // script.
  errno = 0;
  std::ifstream file(PathFromUtf8(path), std::ios::binary);
  if (!file) {
    error = std::strerror(errno != 0 ? errno : ENOENT);
    return false;
  }
  // The stream's buffer reports a failed read (a folder, say) by throwing.
  try {
    text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  } catch (const std::ios_base::failure&) {
    error = std::strerror(errno != 0 ? errno : EIO);
    return false;
  }
  if (file.bad()) {
    error = std::strerror(errno != 0 ? errno : EIO);
    return false;
  }
  return true;
}

}  // namespace

int RunDecideVerb(const Args& args) {
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: velmora-cli decide FILE.json|-\n");
    return 2;
  }
  const std::string& path = args[0];
  const std::string name = path == "-" ? "standard input" : path;
  std::string text;
  std::string error;
  if (!ReadText(path, text, error)) {
    std::fprintf(stderr, "velmora-cli decide: cannot read %s: %s\n", name.c_str(), error.c_str());
    return 2;
  }

  ResetEngineState();
  // Constructed before the input is loaded: it clears the target points.
  Engine engine;
  std::string state;
  try {
    state = LoadInput(json::parse(text));
  } catch (const json::exception& e) {
    // Not only syntax: a number too large for a double is refused while
    // parsing as well (out_of_range).
    std::fprintf(stderr, "velmora-cli decide: %s is not valid JSON: %s\n", name.c_str(), e.what());
    return 2;
  } catch (const InputError& e) {
    std::fprintf(stderr, "velmora-cli decide: %s: %s\n", name.c_str(), e.what());
    return 2;
  }

  const MoveList moves = engine.NextMoves(state);
  const bool workerStarted = engine.ResultPending();
  if (workerStarted) {
    engine.WaitForWorker();
    engine.TakeResult();
  }
  std::printf("%s\n", OutputJson(moves, workerStarted).dump().c_str());
  return 0;
}

}  // namespace velmora::cli
