// Game screens composed from the program's own pictures, laid out around the
// game-area origin the way the readers expect them, for tests that drive the
// whole play cycle on the simulated desktop.
#pragma once

#include "imaging/image.h"
#include "util/geometry.h"

namespace velmora::testing {

inline constexpr ColorRef kSceneBackground = MakeColor(0x28, 0x30, 0x48);

// A `size` picture of the background colour.
Image BlankPage(Size size);
// Draws picture `id` with its top-left corner at (x, y).
void DrawPicture(Image& page, int id, int x, int y);

// The title screen: its corner at `origin` and the green box button.
Image TitleScreen(Size size, Point origin);
// A level result: won or lost, with `stars` stars and both buttons.
Image ResultScreen(Size size, Point origin, bool won, int stars);
// The play board with an empty plank and nothing else.
Image EmptyBoard(Size size, Point origin);
// The board with one order in a slot and the matching cake on a holder: the
// engine answers it from a search (its "ready item" rule).
Image BoardWithReadyOrder(Size size, Point origin);

}  // namespace velmora::testing
