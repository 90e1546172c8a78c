// Conversion of the X server's 32-bit pixels (bytes blue, green, red, unused;
// rows top-down) into the picture layout of Image (24-bit, rows bottom-up).
//
// Thread-safety: pure functions on the buffers passed in.
// Failure behaviour: pixels that would land outside `dest` are dropped.
#pragma once

#include <cstdint>

#include "imaging/image.h"

namespace velmora::x11 {

// Copies a width x height block whose rows start `src_stride` bytes apart
// into `dest` with its top-left pixel at (dest_x, dest_y), counted from the
// top of `dest`.
void CopyBgrxIntoImage(const uint8_t* src, int src_stride, int width, int height, Image* dest,
                       int dest_x, int dest_y);

// One row of `width` pixels from `src` into the 3-byte pixels at `dst`.
void ConvertBgrxRow(const uint8_t* src, uint8_t* dst, int width);

}  // namespace velmora::x11
