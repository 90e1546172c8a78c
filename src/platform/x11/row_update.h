// Brings a converted capture up to date from the server's raw rows, converting
// only the rows whose raw bytes changed since the capture it holds.
//
// Thread-safety: a pure function on the buffers passed in.
// Failure behaviour: nothing fails; a picture of another size than the rows
// is left alone and reported unchanged.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/image.h"
#include "util/geometry.h"

namespace velmora::x11 {

// `current` and `previous` are width x height blocks of 32-bit blue-green-
// red-unused pixels, rows top-down and width * 4 bytes apart. `previous`,
// where not nullptr, is the block `*out` was last made from with the same
// `black` rectangles painted black, untouched since; its rows equal to
// `current`'s are then skipped. Every other row is converted, painted black
// where `black` covers it, and written only where it differs from what
// `*out` holds. True when any pixel of `*out` changed.
bool UpdateConvertedRows(const uint8_t* current, const uint8_t* previous, int width, int height,
                         const std::vector<Rect>& black, Image* out);

}  // namespace velmora::x11
