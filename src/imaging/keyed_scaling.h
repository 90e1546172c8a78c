// Scaling of a picture whose pure white pixels are transparent, the same for
// every window that draws one, so that the Qt and the Win32 window show a
// shrunk board with the same pixels.
//
// Ownership: KeyedPicture is a value type holding its own pixels and mask.
// Thread-safety: pure; call from any thread.
// Failure behaviour: an empty source or a target size without area gives an
// empty KeyedPicture, which draws nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/image.h"
#include "util/geometry.h"

namespace velmora {

// The transparent colour of the pictures the hint display draws.
inline constexpr ColorRef kTransparentWhite = 0xFFFFFF;

// A picture with an explicit mask: the colour of a transparent pixel means
// nothing, and an opaque pixel keeps its colour even when that is pure white
// (an average of light pixels may come out white; drawn by colour key it
// would vanish).
struct KeyedPicture {
  Image pixels;
  // One byte per pixel, rows from the top: 1 opaque, 0 transparent.
  std::vector<uint8_t> opaque;

  bool empty() const { return pixels.empty(); }
  bool IsOpaque(int x, int y) const {
    return pixels.Contains(x, y) &&
           opaque[static_cast<size_t>(y) * static_cast<size_t>(pixels.width()) +
                  static_cast<size_t>(x)] != 0;
  }
};

// `source` at its own size, `key` pixels transparent.
KeyedPicture KeyPicture(const Image& source, ColorRef key = kTransparentWhite);

// `source` scaled to `size` by area averaging: each target pixel covers a
// rectangle of the source (fractions of a pixel at its edges weighted by how
// much of them it covers). A target pixel is opaque when at least half of
// its rectangle is opaque in the source, and its colour is then the average
// of the opaque part alone, so that the transparent colour never blends into
// the edges of what is shown. Sizes need not divide; the same size gives the
// source's own pixels.
KeyedPicture ScaleKeyedPicture(const Image& source, Size size, ColorRef key = kTransparentWhite);

}  // namespace velmora
