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
  pixels_.assign(static_cast<size_t>(stride_) * height_, 0);
  // The part of the rectangle that lies on the source; the rest stays black.
  const int64_t x0 = std::max<int64_t>(left, 0);
  const int64_t x1 = std::min<int64_t>(int64_t{left} + width, source.width());
  const int64_t y0 = std::max<int64_t>(top, 0);
  const int64_t y1 = std::min<int64_t>(int64_t{top} + height, source.height());
  for (int64_t y = y0; y < y1; ++y) {
    const uint8_t* from = source.Row(static_cast<int>(y)) + x0 * 3;
    uint32_t* to = pixels_.data() + static_cast<size_t>(y - top) * stride_ + (x0 - left);
    WidenRow(from, to, static_cast<int>(x1 - x0));
  }
  return true;
}

}  // namespace velmora
