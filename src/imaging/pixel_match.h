// The colour rule shared by the pixel loops: two pixels match within t when
// each of blue, green and red differs by at most t. The differences are never
// summed. Pixels are three bytes in Image's order: blue, green, red.
// Thread-safety: pure functions.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "imaging/color.h"

namespace velmora::pixel {

inline bool ChannelWithin(uint8_t a, uint8_t b, int tolerance) {
  return std::abs(static_cast<int>(a) - static_cast<int>(b)) <= tolerance;
}

inline bool Within(const uint8_t* a, const uint8_t* b, int tolerance) {
  return ChannelWithin(a[0], b[0], tolerance) && ChannelWithin(a[1], b[1], tolerance) &&
         ChannelWithin(a[2], b[2], tolerance);
}

// A colour laid out as a pixel, for comparing with the bytes of a row.
struct Bgr {
  uint8_t bytes[3];

  explicit Bgr(ColorRef c) : bytes{BlueOf(c), GreenOf(c), RedOf(c)} {}
};

inline bool Within(const uint8_t* p, const Bgr& color, int tolerance) {
  return Within(p, color.bytes, tolerance);
}

}  // namespace velmora::pixel
