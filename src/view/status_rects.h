// Where the skinned window writes its six status texts. Pure; thread-safe.
#pragma once

#include <array>

#include "util/geometry.h"

namespace velmora {

inline constexpr int kStatusTextCount = 6;

// The rectangles (right and bottom exclusive) for a client area of `client`
// size. All hang from the bottom edge, so they move up with it when the
// window is collapsed: 0 game status, 1 elapsed play time, 2 games counter,
// 3 bug-report note, 4 wins counter, 5 unused.
std::array<Rect, kStatusTextCount> StatusRectsFor(Size client);

}  // namespace velmora
