// The reads the assistant makes while it looks for the game area, one after
// the other until it is located, as `inspect` and `probe` report them.
// Thread-safety: reads and sets the process-wide recognition state; main
// thread only. Failure behaviour: a game area not found after the last read
// is an outcome with `located` false.
#pragma once

#include <string>

#include "game/game_screen.h"
#include "game/object_lists_json.h"

namespace velmora::cli {

// The corner search covers one sixth of the window per read: six reads in a
// row scan the whole window, as six monitoring ticks of the assistant would.
inline constexpr int kMaxLocatingReads = 6;

struct LocatedRead {
  bool located = false;
  int reads = 0;
  std::string state;
  ObjectJson stars;  // null unless a level result
};

// Reads until the game area is located or kMaxLocatingReads have been made;
// the stars are counted on a level result.
LocatedRead ReadUntilLocated(GameScreen& screen);

}  // namespace velmora::cli
