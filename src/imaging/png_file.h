// Reading and writing PNG files (libpng).
//
// The reader takes any PNG (palette, grey, 16-bit, with or without alpha) and
// gives the 24-bit layout of Image, its colour values unchanged: no gamma or
// colour-profile conversion, and alpha is dropped, not composed, since a
// screenshot is opaque. A damaged, truncated, non-PNG or oversized file gives
// the empty Image; it never crashes.
// Thread-safety: the functions keep no state; call them from any thread.
#pragma once

#include <string>

#include "imaging/image.h"

namespace velmora {

// Pictures larger than this in either direction are refused when read.
inline constexpr int kMaxPngSide = 16384;

Image ReadPngFile(const std::string& path);
// An 8-bit RGB PNG; false when the picture is empty or the file cannot be
// written.
bool WritePngFile(const Image& image, const std::string& path);

// Whether the first bytes of the file are the PNG signature.
bool IsPngFile(const std::string& path);

}  // namespace velmora
