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
  static const bool has_avx512 = search_kernel::HasAvx512();
  if (has_avx512) {
    search_kernel::MinMaxPixelsAvx512(a, b, least, c, d, greatest, pixels);
  } else if (has_avx2) {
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

void PackedPicture::BandBounds(int rows, int first, int end, const uint32_t** min,
                               const uint32_t** max) const {
  if (band_rows_ != rows) {
    const size_t size = pixels_.size();
    band_min_.Resize(size);
    band_max_.Resize(size);
    band_made_.assign(static_cast<size_t>(height_), 0);
    band_rows_ = rows;
  }
  first = std::max(first, 0);
  end = std::min(end, height_);
  // Each run of rows not made yet is made at once.
  for (int y = first; y < end;) {
    if (band_made_[static_cast<size_t>(y)] != 0) {
      ++y;
      continue;
    }
    int run_end = y + 1;
    while (run_end < end && band_made_[static_cast<size_t>(run_end)] == 0) ++run_end;
    MakeBandRows(y, run_end);
    std::fill(band_made_.begin() + y, band_made_.begin() + run_end, uint8_t{1});
    y = run_end;
  }
  *min = band_min_.data();
  *max = band_max_.data();
}

void PackedPicture::MakeBandRows(int first, int end) const {
  const int rows = band_rows_;
  const size_t stride = static_cast<size_t>(stride_);
  if (rows <= 1) {
    const uint32_t* from = pixels_.data() + static_cast<size_t>(first) * stride;
    const uint32_t* to = pixels_.data() + static_cast<size_t>(end) * stride;
    std::copy(from, to, band_min_.data() + static_cast<size_t>(first) * stride);
    std::copy(from, to, band_max_.data() + static_cast<size_t>(first) * stride);
    return;
  }
  // A few rows at a time, so that the spans of fewer rows they are made from
  // stay in the processor's cache instead of passing through memory.
  constexpr int kBlockRows = 16;
  const size_t scratch = static_cast<size_t>(kBlockRows + rows) * stride;
  if (span_min_.size() < scratch) {
    span_min_.Resize(scratch);
    span_max_.Resize(scratch);
  }
  // Rows of a level of spans: row y at low/high + (y - origin) * stride.
  struct Level {
    const uint32_t* low;
    const uint32_t* high;
    int origin;
  };
  for (int block = first; block < end; block += kBlockRows) {
    const int block_end = std::min(end, block + kBlockRows);
    // Spans of 2, 4, ... rows, each from two of half the size (the first
    // from the pixels, the last into the bounds). A span of `span` rows is
    // needed for the rows from `block` to block_end - 1 + rows - span; a row
    // without a span of half the size below it keeps its own.
    Level in{pixels_.data(), pixels_.data(), 0};
    for (int half = 1; half < rows; half *= 2) {
      const int span = 2 * half;
      const bool last = span >= rows;
      uint32_t* least = last ? band_min_.data() : span_min_.data();
      uint32_t* greatest = last ? band_max_.data() : span_max_.data();
      const int origin = last ? 0 : block;
      const auto from = [&in, stride](const uint32_t* p, int y) {
        return p + static_cast<size_t>(y - in.origin) * stride;
      };
      const auto to = [origin, stride](uint32_t* p, int y) {
        return p + static_cast<size_t>(y - origin) * stride;
      };
      const int needed = std::min(block_end + rows - span, height_);
      const int paired = std::max(block, std::min(needed, height_ - half));
      if (paired > block) {
        MinMax(from(in.low, block), from(in.low, block + half), to(least, block),
               from(in.high, block), from(in.high, block + half), to(greatest, block),
               static_cast<size_t>(paired - block) * stride);
      }
      if (needed > paired && in.low != least) {
        std::copy(from(in.low, paired), from(in.low, needed), to(least, paired));
        std::copy(from(in.high, paired), from(in.high, needed), to(greatest, paired));
      }
      in = Level{least, greatest, origin};
    }
  }
}

void PackedPicture::RemakeBandBounds(const Rect& changed) {
  if (band_rows_ == 0) return;
  const int left = std::max(0, changed.left);
  const int right = std::min(width_ - 1, changed.right);
  const int first = std::max(0, changed.top - band_rows_ + 1);
  const int last = std::min(height_ - 1, changed.bottom);
  if (left > right) return;
  const size_t pixels = static_cast<size_t>(right - left + 1);
  if (pixels * 2 > static_cast<size_t>(stride_)) {
    // Most of each row: the rows are made again whole when a search needs
    // them, from spans of 2, 4, ... rows, which costs fewer passes than
    // the bounds of each row from its rows one by one.
    std::fill(band_made_.begin() + first, band_made_.begin() + last + 1, uint8_t{0});
    return;
  }
  const auto at = [this, left](int y) { return static_cast<size_t>(y) * stride_ + left; };
  for (int y = first; y <= last; ++y) {
    // A row not made yet is made whole when a search needs it.
    if (band_made_[static_cast<size_t>(y)] == 0) continue;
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

void PackedPicture::RepackWhole(const Image& source, const Rect& changed) {
  const int left = std::max(0, changed.left);
  const int right = std::min(width_ - 1, changed.right);
  const int top = std::max(0, changed.top);
  const int bottom = std::min(height_ - 1, changed.bottom);
  if (source.width() != width_ || source.height() != height_ || left > right || top > bottom) {
    return;
  }
  for (int y = top; y <= bottom; ++y) {
    WidenRow(source.Row(y) + static_cast<size_t>(left) * 3,
             pixels_.data() + static_cast<size_t>(y) * stride_ + left, right - left + 1);
  }
  RemakeBandBounds(Rect{left, top, right, bottom});
}

bool PackedPicture::Pack(const Image& source, int left, int top, int width, int height) {
  width_ = height_ = stride_ = 0;
  band_rows_ = 0;
  pixels_.Resize(0);
  if (source.empty() || width <= 0 || height <= 0 || width > Image::kMaxSide ||
      height > Image::kMaxSide || static_cast<int64_t>(width) * height > Image::kMaxPixels) {
    return false;
  }
  width_ = width;
  height_ = height;
  stride_ = StrideFor(width);
  // Sized without clearing: every pixel is written below, the source's or
  // black, so a reused object costs no extra pass over its memory.
  pixels_.Resize(static_cast<size_t>(stride_) * height_);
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
