#include "cli/located_read.h"

#include "game/recognition_state.h"

namespace velmora::cli {

LocatedRead ReadUntilLocated(GameScreen& screen) {
  LocatedRead r;
  while (r.reads < kMaxLocatingReads && !r.located) {
    r.state = screen.ReadScreen();
    ++r.reads;
    r.located = g_areaFound;
  }
  if (r.located && (g_screenKind == kScreenLostResult || g_screenKind == kScreenWonResult)) {
    r.stars = screen.CountStars();
  }
  return r;
}

}  // namespace velmora::cli
