#include "platform/x11/row_update.h"

#include <algorithm>
#include <cstring>

#include "platform/x11/bgrx_conversion.h"

namespace velmora::x11 {

bool UpdateConvertedRows(const uint8_t* current, const uint8_t* previous, int width, int height,
                         const std::vector<Rect>& black, Image* out) {
  if (current == nullptr || width <= 0 || height <= 0 || out->width() != width ||
      out->height() != height) {
    return false;
  }
  std::vector<Rect> clipped;
  for (const Rect& r : black) {
    const Rect c{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, width),
                 std::min(r.bottom, height)};
    if (c.left < c.right && c.top < c.bottom) clipped.push_back(c);
  }
  const size_t raw_bytes = static_cast<size_t>(width) * 4;
  const size_t row_bytes = static_cast<size_t>(width) * 3;
  // A changed raw row may still convert to the same pixels (the unused byte,
  // or a change wholly under a black rectangle), so the converted row is
  // compared before it is written: the answer is exact either way.
  std::vector<uint8_t> row(row_bytes);
  bool changed = false;
  for (int y = 0; y < height; ++y) {
    const uint8_t* raw = current + static_cast<size_t>(y) * raw_bytes;
    if (previous != nullptr &&
        std::memcmp(raw, previous + static_cast<size_t>(y) * raw_bytes, raw_bytes) == 0) {
      continue;
    }
    ConvertBgrxRow(raw, row.data(), width);
    for (const Rect& c : clipped) {
      if (y < c.top || y >= c.bottom) continue;
      std::memset(row.data() + static_cast<size_t>(c.left) * 3, 0,
                  static_cast<size_t>(c.right - c.left) * 3);
    }
    uint8_t* dst = out->Row(y);
    if (std::memcmp(dst, row.data(), row_bytes) != 0) {
      std::memcpy(dst, row.data(), row_bytes);
      changed = true;
    }
  }
  return changed;
}

}  // namespace velmora::x11
