// The pictures of the play board: tile sheets, base and flavour strips,
// holder, dishes, knob and the empty plank.
#pragma once

#include "painter/canvas.h"

namespace velmora::painter {

// The figure of base kind `row` (0 to 4) over the unit square. Rows differ by
// figure so that a tile is told from the tile of another row by shape alone:
// 0 three horizontal layers, 1 a ring, 2 a wedge pointing up, 3 three
// vertical columns, 4 a four-by-four checkerboard.
ShapeMask BaseKindShape(int row);

// One tile of a sheet: flavour colour `column` (0 to 5) with the figure of
// `row` in chocolate, `size` x `size` pixels.
Image PaintTile(int row, int column, int size);

}  // namespace velmora::painter
