#include "platform/absolute_coordinates.h"

#include <climits>
#include <cmath>

namespace velmora {

int NormalizedAbsoluteCoordinate(int pixel, int extent) {
  // The scale divides by extent - 1; a one-pixel screen would divide by zero.
  if (extent <= 1) return 0;
  const double scaled = std::trunc(65535.0 / (extent - 1) * pixel);
  // Far off-screen pixels would not fit an int; the cast must stay defined.
  if (scaled >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (scaled <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(scaled);
}

Point NormalizedAbsolutePoint(Point pixel, Size screen) {
  return Point{NormalizedAbsoluteCoordinate(pixel.x, screen.width),
               NormalizedAbsoluteCoordinate(pixel.y, screen.height)};
}

}  // namespace velmora
