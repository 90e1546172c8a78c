// A picture, or a rectangle of one, with four bytes per pixel (blue, green,
// red, zero) and rows top-down, so that a vector register holds whole pixels
// and consecutive lanes are consecutive columns. The searches make one from
// the rectangle they search, straight from the source picture's rows, so no
// intermediate crop is made.
//
// Ownership: owns its pixels; reusing one object reuses its memory, which
// only ever grows (a search per read of the same few sizes allocates nothing
// after the first).
// Thread-safety: one object per thread.
// Failure behaviour: Pack gives the empty picture (and false) for an empty
// source or a rectangle of no or excessive size; nothing throws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "imaging/image.h"
#include "util/geometry.h"

namespace velmora {

class PackedPicture {
 public:
  // Columns of zero pixels kept after each row, so that a vector load that
  // starts at any column of a row stays inside the picture.
  static constexpr int kRowPadding = 16;
  static int StrideFor(int width) { return width + kRowPadding; }

  PackedPicture() = default;
  PackedPicture(PackedPicture&&) noexcept = default;
  PackedPicture& operator=(PackedPicture&&) noexcept = default;

  // The source's pixels from (left, top), width x height of them, as
  // CropBitmap would cut them: pixels beyond the source read as black.
  bool Pack(const Image& source, int left, int top, int width, int height);
  bool PackWhole(const Image& source) {
    return Pack(source, 0, 0, source.width(), source.height());
  }
  // Packs again the pixels of the inclusive rectangle `changed` of `source`,
  // a picture of this one's size that was packed whole, and makes again the
  // band bounds made so far that the rectangle reaches: the rest is kept.
  void RepackWhole(const Image& source, const Rect& changed);

  bool empty() const { return width_ == 0 || height_ == 0; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Pixels from one row to the next.
  int stride() const { return stride_; }
  const uint32_t* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * stride_; }
  const uint32_t* data() const { return pixels_.data(); }

  // Per channel, the least (`min`) and the greatest (`max`) value of each
  // pixel and the rows - 1 pixels below it (fewer at the bottom), in the
  // layout of the pixels, padding included; `rows` a power of two. Only the
  // rows from `first` to `end` - 1 are made sure of: the rest of the arrays
  // holds those made earlier (kept until the next Pack) or nothing of use.
  void BandBounds(int rows, int first, int end, const uint32_t** min, const uint32_t** max) const;

 private:
  // Pixel memory that grows without clearing what it adds: every pixel the
  // searches read is written before it is read.
  class Buffer {
   public:
    void Resize(size_t size) {
      if (size > capacity_) {
        data_ = std::make_unique_for_overwrite<uint32_t[]>(size);
        capacity_ = size;
      }
      size_ = size;
    }
    uint32_t* data() { return data_.get(); }
    const uint32_t* data() const { return data_.get(); }
    size_t size() const { return size_; }

   private:
    std::unique_ptr<uint32_t[]> data_;
    size_t size_ = 0;
    size_t capacity_ = 0;
  };

  void MakeBandRows(int first, int end) const;
  void RemakeBandBounds(const Rect& changed);

  int width_ = 0;
  int height_ = 0;
  int stride_ = 0;
  Buffer pixels_;
  // The band bounds for band_rows_ rows (0: none made since Pack), which of
  // their rows are made, and the spans of fewer rows they are made from.
  mutable int band_rows_ = 0;
  mutable std::vector<uint8_t> band_made_;
  mutable Buffer band_min_;
  mutable Buffer band_max_;
  mutable Buffer span_min_;
  mutable Buffer span_max_;
};

}  // namespace velmora
