#include "imaging/packed_picture.h"

#include <algorithm>
#include <cstring>

#include "imaging/search_kernel.h"

namespace velmora {
namespace {

void WidenRow(const uint8_t* bgr, uint32_t* out, int pixels) {
#if defined(__x86_64__) || defined(__i386__)
  static const bool has_avx2 = search_kernel::HasAvx2();
  if (has_avx2) {
    search_kernel::WidenRowAvx2(bgr, out, pixels);
    return;
  }
#endif
  for (int x = 0; x < pixels; ++x, bgr += 3) {
    out[x] = static_cast<uint32_t>(bgr[0]) | (static_cast<uint32_t>(bgr[1]) << 8) |
             (static_cast<uint32_t>(bgr[2]) << 16);
  }
}

// Per byte, least = min(a, b) and greatest = max(c, d), over `pixels` pixels.
void MinMax(const uint32_t* a, const uint32_t* b, uint32_t* least, const uint32_t* c,
            const uint32_t* d, uint32_t* greatest, size_t pixels) {
#if defined(__x86_64__) || defined(__i386__)
  static const bool has_avx2 = search_kernel::HasAvx2();
  if (has_avx2) {
    search_kernel::MinMaxPixelsAvx2(a, b, least, c, d, greatest, pixels);
  } else {
    search_kernel::MinMaxPixelsSse2(a, b, least, c, d, greatest, pixels);
  }
#else
  for (size_t i = 0; i < pixels; ++i) {
    uint32_t low = 0;
    uint32_t high = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      const auto byte = [shift](uint32_t v) { return (v >> shift) & 0xFF; };
      low |= std::min(byte(a[i]), byte(b[i])) << shift;
      high |= std::max(byte(c[i]), byte(d[i])) << shift;
    }
    least[i] = low;
    greatest[i] = high;
  }
#endif
}

}  // namespace

void PackedPicture::BandBounds(int rows, const uint32_t** min, const uint32_t** max) const {
  if (band_rows_ != rows) {
    const size_t size = pixels_.size();
    band_min_.resize(size);
    band_max_.resize(size);
    uint32_t* least = band_min_.data();
    uint32_t* greatest = band_max_.data();
    const size_t stride = static_cast<size_t>(stride_);
    // Spans of 2, 4, ... rows, each from two of half the size (the first from
    // the pixels); going down the rows, row y + span is read before it is
    // overwritten. A row without one span below keeps what it has.
    if (height_ > 0) {
      const size_t last = static_cast<size_t>(height_ - 1) * stride;
      if (rows > 1) {
        MinMax(pixels_.data(), pixels_.data() + stride, least, pixels_.data(),
               pixels_.data() + stride, greatest, last);
      }
      const size_t kept = rows > 1 ? last : 0;
      std::copy(pixels_.begin() + static_cast<ptrdiff_t>(kept), pixels_.end(), least + kept);
      std::copy(pixels_.begin() + static_cast<ptrdiff_t>(kept), pixels_.end(), greatest + kept);
    }
    for (int span = 2; span < rows && span < height_; span *= 2) {
      const size_t pixels = static_cast<size_t>(height_ - span) * stride;
      const size_t below = static_cast<size_t>(span) * stride;
      MinMax(least, least + below, least, greatest, greatest + below, greatest, pixels);
    }
    band_rows_ = rows;
  }
  *min = band_min_.data();
  *max = band_max_.data();
}

void PackedPicture::TakeBandBounds(PackedPicture& from, const Rect& changed) {
  if (from.band_rows_ == 0 || from.width_ != width_ || from.height_ != height_ ||
      from.stride_ != stride_ || &from == this) {
    return;
  }
  band_min_.swap(from.band_min_);
  band_max_.swap(from.band_max_);
  band_rows_ = from.band_rows_;
  from.band_rows_ = 0;
  const int left = std::max(0, changed.left);
  const int right = std::min(width_ - 1, changed.right);
  const int first = std::max(0, changed.top - band_rows_ + 1);
  const int last = std::min(height_ - 1, changed.bottom);
  if (left > right) return;
  const size_t pixels = static_cast<size_t>(right - left + 1);
  const auto at = [this, left](int y) { return static_cast<size_t>(y) * stride_ + left; };
  for (int y = first; y <= last; ++y) {
    uint32_t* least = band_min_.data() + at(y);
    uint32_t* greatest = band_max_.data() + at(y);
    const uint32_t* row = pixels_.data() + at(y);
    std::copy(row, row + pixels, least);
    std::copy(row, row + pixels, greatest);
    for (int below = y + 1; below < y + band_rows_ && below < height_; ++below) {
      const uint32_t* other = pixels_.data() + at(below);
      MinMax(least, other, least, greatest, other, greatest, pixels);
    }
  }
}

bool PackedPicture::Pack(const Image& source, int left, int top, int width, int height) {
  width_ = height_ = stride_ = 0;
  band_rows_ = 0;
  if (source.empty() || width <= 0 || height <= 0 || width > Image::kMaxSide ||
      height > Image::kMaxSide || static_cast<int64_t>(width) * height > Image::kMaxPixels) {
    return false;
  }
  width_ = width;
  height_ = height;
  stride_ = width + kRowPadding;
  // Sized without clearing: every pixel is written below, the source's or
  // black, so a reused object costs no extra pass over its memory.
  pixels_.resize(static_cast<size_t>(stride_) * height_);
  // The part of the rectangle that lies on the source; the rest is black.
  const int64_t x0 = std::clamp<int64_t>(left, 0, source.width());
  const int64_t x1 = std::clamp<int64_t>(int64_t{left} + width, x0, source.width());
  const int64_t y0 = std::clamp<int64_t>(top, 0, source.height());
  const int64_t y1 = std::clamp<int64_t>(int64_t{top} + height, y0, source.height());
  const size_t black_before = static_cast<size_t>(x0 - left);
  const size_t copied = static_cast<size_t>(x1 - x0);
  for (int y = 0; y < height_; ++y) {
    uint32_t* row = pixels_.data() + static_cast<size_t>(y) * stride_;
    const int64_t source_y = int64_t{top} + y;
    if (source_y < y0 || source_y >= y1 || copied == 0) {
      std::fill(row, row + stride_, 0u);
      continue;
    }
    std::fill(row, row + black_before, 0u);
    WidenRow(source.Row(static_cast<int>(source_y)) + x0 * 3, row + black_before,
             static_cast<int>(copied));
    std::fill(row + black_before + copied, row + stride_, 0u);
  }
  return true;
}

}  // namespace velmora
