#include "util/geometry.h"

#include <cmath>

namespace velmora {

float PointDistance(int x1, int y1, int x2, int y2) {
  // Unsigned arithmetic gives the two's-complement wrap of a 32-bit sum
  // without undefined behaviour for far-apart points.
  const uint32_t dx = static_cast<uint32_t>(x2) - static_cast<uint32_t>(x1);
  const uint32_t dy = static_cast<uint32_t>(y2) - static_cast<uint32_t>(y1);
  const int32_t sum = static_cast<int32_t>(dx * dx + dy * dy);
  const float as_float = static_cast<float>(sum);
  return static_cast<float>(std::sqrt(static_cast<double>(as_float)));
}

Point RectCenter(int left, int top, int right, int bottom) {
  return Point{left + (right - left + 1) / 2, top + (bottom - top + 1) / 2};
}

Rect OffsetRectX(int left, int top, int right, int bottom, int dx) {
  return Rect{left + dx, top, right + dx, bottom};
}

Rect OffsetRectY(int left, int top, int right, int bottom, int dy) {
  return Rect{left, top + dy, right, bottom + dy};
}

Rect InflatedRect(int n, int left, int top, int right, int bottom) {
  return Rect{left - n, top - n, right + n, bottom + n};
}

void InflateRectBy(Rect& rect, int n) { rect = InflatedRect(n, rect.left, rect.top, rect.right, rect.bottom); }

Rect RectAtOrigin(int left, int top, int right, int bottom) {
  return Rect{0, 0, right - left, bottom - top};
}

}  // namespace velmora
