// Integer points and rectangles in pixels, and the small helpers the readers,
// the engine and the input code share. None of these functions keeps state.
#pragma once

#include <cstdint>

namespace velmora {

struct Point {
  int32_t x = 0;
  int32_t y = 0;

  friend bool operator==(const Point&, const Point&) = default;
};

// The "not set" point used by target points, object records and searches.
inline constexpr Point kUnsetPoint{-1, -1};

inline bool IsUnset(const Point& p) { return p.x == -1 && p.y == -1; }

// Left, top, right, bottom. Whether right and bottom are inclusive is decided
// by each caller; captures and searches treat them as inclusive.
struct Rect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;

  int32_t Width() const { return right - left; }
  int32_t Height() const { return bottom - top; }

  friend bool operator==(const Rect&, const Rect&) = default;
};

struct Size {
  int32_t width = 0;
  int32_t height = 0;

  friend bool operator==(const Size&, const Size&) = default;
};

// Squares and sums in 32-bit integers, then float, then a double square root
// narrowed to float: callers compare the result with float thresholds, so the
// rounding path is part of the contract.
float PointDistance(int x1, int y1, int x2, int y2);

// (left + (right - left + 1) / 2, top + (bottom - top + 1) / 2), truncating.
Point RectCenter(int left, int top, int right, int bottom);
inline Point RectCenter(const Rect& r) { return RectCenter(r.left, r.top, r.right, r.bottom); }

inline bool PointsEqual(int x1, int y1, int x2, int y2) { return x1 == x2 && y1 == y2; }

Rect OffsetRectX(int left, int top, int right, int bottom, int dx);
Rect OffsetRectY(int left, int top, int right, int bottom, int dy);
Rect InflatedRect(int n, int left, int top, int right, int bottom);
void InflateRectBy(Rect& rect, int n);
Rect RectAtOrigin(int left, int top, int right, int bottom);

}  // namespace velmora
