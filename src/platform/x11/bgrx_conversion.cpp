#include "platform/x11/bgrx_conversion.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace velmora::x11 {
namespace {

// Packs four 4-byte pixels into three 4-byte words of 3-byte pixels. Reading
// and writing whole words instead of single bytes is what keeps a full-window
// conversion well under a millisecond.
void ConvertRowByWords(const uint8_t* src, uint8_t* dst, int width) {
  int x = 0;
  for (; x + 4 <= width; x += 4, src += 16, dst += 12) {
    uint32_t p[4];
    std::memcpy(p, src, sizeof p);
    const uint32_t w[3] = {
        (p[0] & 0x00FFFFFFu) | (p[1] << 24),
        ((p[1] >> 8) & 0x0000FFFFu) | (p[2] << 16),
        ((p[2] >> 16) & 0x000000FFu) | (p[3] << 8),
    };
    std::memcpy(dst, w, sizeof w);
  }
  for (; x < width; ++x, src += 4, dst += 3) {
    dst[0] = src[0];
    dst[1] = src[1];
    dst[2] = src[2];
  }
}

void ConvertRowByBytes(const uint8_t* src, uint8_t* dst, int width) {
  for (int x = 0; x < width; ++x, src += 4, dst += 3) {
    dst[0] = src[0];
    dst[1] = src[1];
    dst[2] = src[2];
  }
}

}  // namespace

void CopyBgrxIntoImage(const uint8_t* src, int src_stride, int width, int height, Image* dest,
                       int dest_x, int dest_y) {
  if (src == nullptr || dest == nullptr || width <= 0 || height <= 0) return;
  // Clip the block to the destination, moving the source start along.
  const int left = std::max(dest_x, 0);
  const int top = std::max(dest_y, 0);
  const int right = static_cast<int>(std::min<int64_t>(int64_t{dest_x} + width, dest->width()));
  const int bottom = static_cast<int>(std::min<int64_t>(int64_t{dest_y} + height, dest->height()));
  if (left >= right || top >= bottom) return;
  const int copy_width = right - left;
  src += static_cast<ptrdiff_t>(top - dest_y) * src_stride + (left - dest_x) * 4;
  for (int y = top; y < bottom; ++y, src += src_stride) {
    uint8_t* dst = dest->Row(y) + left * 3;
    if constexpr (std::endian::native == std::endian::little) {
      ConvertRowByWords(src, dst, copy_width);
    } else {
      ConvertRowByBytes(src, dst, copy_width);
    }
  }
}

}  // namespace velmora::x11
