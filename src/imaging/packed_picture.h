// A picture, or a rectangle of one, with four bytes per pixel (blue, green,
// red, zero) and rows top-down, so that a vector register holds whole pixels
// and consecutive lanes are consecutive columns. The searches make one from
// the rectangle they search, straight from the source picture's rows, so no
// intermediate crop is made.
//
// Ownership: owns its pixels; reusing one object reuses its memory.
// Thread-safety: one object per thread.
// Failure behaviour: Pack gives the empty picture (and false) for an empty
// source or a rectangle of no or excessive size; nothing throws.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/image.h"
#include "util/geometry.h"

namespace velmora {

class PackedPicture {
 public:
  // Columns of zero pixels kept after each row, so that a vector load that
  // starts at any column of a row stays inside the picture.
  static constexpr int kRowPadding = 16;

  // The source's pixels from (left, top), width x height of them, as
  // CropBitmap would cut them: pixels beyond the source read as black.
  bool Pack(const Image& source, int left, int top, int width, int height);
  bool PackWhole(const Image& source) {
    return Pack(source, 0, 0, source.width(), source.height());
  }

  bool empty() const { return width_ == 0 || height_ == 0; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Pixels from one row to the next.
  int stride() const { return stride_; }
  const uint32_t* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * stride_; }
  const uint32_t* data() const { return pixels_.data(); }

  // Per channel, the least (`min`) and the greatest (`max`) value of each
  // pixel and the rows - 1 pixels below it (fewer at the bottom), in the
  // layout of the pixels, padding included; `rows` a power of two. Made on
  // the first call after Pack and kept until the next Pack.
  void BandBounds(int rows, const uint32_t** min, const uint32_t** max) const;
  // Takes over the band bounds `from` made, when it is a picture of this size,
  // and makes again those that reach the inclusive rectangle `changed` (where
  // this picture's pixels may differ from those `from` had); `from` is left
  // without them.
  void TakeBandBounds(PackedPicture& from, const Rect& changed);

 private:
  int width_ = 0;
  int height_ = 0;
  int stride_ = 0;
  std::vector<uint32_t> pixels_;
  // What BandBounds made, for band_rows_ rows (0: not made since Pack).
  mutable int band_rows_ = 0;
  mutable std::vector<uint32_t> band_min_;
  mutable std::vector<uint32_t> band_max_;
};

}  // namespace velmora
