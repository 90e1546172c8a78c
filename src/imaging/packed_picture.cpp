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

}  // namespace

bool PackedPicture::Pack(const Image& source, int left, int top, int width, int height) {
  width_ = height_ = stride_ = 0;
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
