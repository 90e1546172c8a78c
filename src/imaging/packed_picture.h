// A picture, or a rectangle of one, with one byte per channel: each row is
// three planes one after another (blue, green, red), each a byte per column,
// so that a vector register holds one channel of as many neighbouring
// columns as it has bytes. The searches make one from the rectangle they
// search, straight from the source picture's rows, so no intermediate crop is
// made.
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
  // Columns of zero bytes kept after each plane of a row, so that a vector
  // load that starts at any column of a plane stays inside the picture.
  static constexpr int kRowPadding = 64;
  static int PlaneFor(int width) { return width + kRowPadding; }
  static int StrideFor(int width) { return 3 * PlaneFor(width); }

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
  // Bytes from one row to the next, and from one channel's plane to the
  // next within a row.
  int stride() const { return stride_; }
  int plane() const { return stride_ / 3; }
  // The blue plane of row y; green and red follow at plane() and 2 * plane().
  const uint8_t* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * stride_; }
  const uint8_t* data() const { return pixels_.data(); }

  // Per channel, the least (`min`) and the greatest (`max`) value of each
  // byte and the rows - 1 bytes below it (fewer at the bottom), in the
  // layout of the pixels, padding included; `rows` a power of two. Only the
  // rows from `first` to `end` - 1 are made sure of: the rest of the arrays
  // holds those made earlier (kept until the next Pack) or nothing of use.
  void BandBounds(int rows, int first, int end, const uint8_t** min, const uint8_t** max) const;

 private:
  // Pixel memory that grows without clearing what it adds: every byte the
  // searches read is written before it is read.
  class Buffer {
   public:
    void Resize(size_t size) {
      if (size > capacity_) {
        data_ = std::make_unique_for_overwrite<uint8_t[]>(size);
        capacity_ = size;
      }
      size_ = size;
    }
    uint8_t* data() { return data_.get(); }
    const uint8_t* data() const { return data_.get(); }
    size_t size() const { return size_; }

   private:
    std::unique_ptr<uint8_t[]> data_;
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
