// A picture in the one pixel layout every pixel loop relies on: 24 bits per
// pixel, bytes blue, green, red, rows bottom-up (the first row in memory is the
// bottom row of the picture), each row padded to a multiple of four bytes.
//
// Image is a value type: copies are deep, moves are cheap, and the pixels are
// freed with the object. An empty Image (0 x 0, no pixels) stands for a picture
// that could not be made; every operation treats it as "nothing found".
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "imaging/color.h"

namespace velmora {

class Image {
 public:
  // The largest picture made: a side of up to kMaxSide pixels and at most
  // kMaxPixels pixels (about 100 MB), far beyond any screen, so that a bad
  // rectangle or a damaged file cannot ask for gigabytes.
  static constexpr int kMaxSide = 1 << 15;
  static constexpr int64_t kMaxPixels = int64_t{1} << 25;

  Image() = default;
  // A width x height picture filled with `fill`; a non-positive size, or one
  // beyond the limits above, gives an empty picture.
  Image(int width, int height, ColorRef fill = 0x000000);

  static int StrideFor(int width) { return ((width * 24 + 31) / 32) * 4; }

  bool empty() const { return width_ == 0 || height_ == 0; }
  int width() const { return width_; }
  int height() const { return height_; }
  int stride() const { return stride_; }

  // First byte of the pixel rows (the bottom row).
  uint8_t* bits() { return pixels_.data(); }
  const uint8_t* bits() const { return pixels_.data(); }
  size_t size_bytes() const { return pixels_.size(); }

  // Row y counted from the top of the picture.
  uint8_t* Row(int y) { return pixels_.data() + static_cast<size_t>(height_ - 1 - y) * stride_; }
  const uint8_t* Row(int y) const {
    return pixels_.data() + static_cast<size_t>(height_ - 1 - y) * stride_;
  }

  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  // Pixel (x, y) from the top-left corner. Out-of-range reads give black and
  // out-of-range writes are ignored.
  ColorRef GetPixel(int x, int y) const;
  void SetPixel(int x, int y, ColorRef color);

  friend bool operator==(const Image&, const Image&) = default;

 private:
  int width_ = 0;
  int height_ = 0;
  int stride_ = 0;
  std::vector<uint8_t> pixels_;
};

}  // namespace velmora
