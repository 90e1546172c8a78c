// The result of a read of the game as one JSON object, in the shape that
// `inspect --json` and `probe --json` share: "located", "screenKind",
// "origin", "state", "regions", "stars", "levelWon", then the object lists
// (game/object_lists_json.h).
// Thread-safety: reads the process-wide recognition state; main thread only.
#pragma once

#include <string>

#include "game/game_screen.h"
#include "game/object_lists_json.h"

namespace velmora::cli {

// `stars` is null unless the screen is a level result.
ObjectJson ReadResultJson(const GameScreen& screen, bool located, const std::string& state,
                          const ObjectJson& stars);

}  // namespace velmora::cli
