// The colour rule shared by the pixel loops: two pixels match within t when
// each of blue, green and red differs by at most t. The differences are never
// summed. Pixels are three bytes in Image's order: blue, green, red.
// Thread-safety: pure functions.
#pragma once

#include <algorithm>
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

// Within(p, color, tolerance) for many pixels of one colour and tolerance,
// with the channels' ranges worked out once: a channel value v is within
// [low, high] exactly when (v - low) modulo 256 is at most high - low. The
// channels are tested in turn, as most pixels of a picture fail the first.
class ColorRange {
 public:
  ColorRange(const Bgr& color, int tolerance) : none_(tolerance < 0) {
    // Held to 0..255 first, so that no tolerance can overflow the sums.
    const int t = std::clamp(tolerance, 0, 255);
    for (int c = 0; c < 3; ++c) {
      const int low = std::max(color.bytes[c] - t, 0);
      const int high = std::min(color.bytes[c] + t, 255);
      low_[c] = static_cast<uint8_t>(low);
      span_[c] = static_cast<uint8_t>(high - low);
    }
  }

  // Nothing is within (a negative tolerance).
  bool none() const { return none_; }
  // The least and the greatest value of each channel within, packed as
  // blue, green, red, zero.
  uint32_t low_word() const {
    return low_[0] | (static_cast<uint32_t>(low_[1]) << 8) | (static_cast<uint32_t>(low_[2]) << 16);
  }
  uint32_t high_word() const {
    const auto high = [this](int c) { return static_cast<uint32_t>(low_[c] + span_[c]); };
    return high(0) | (high(1) << 8) | (high(2) << 16);
  }

  bool Holds(const uint8_t* p) const {
    return !none_ && static_cast<uint8_t>(p[0] - low_[0]) <= span_[0] &&
           static_cast<uint8_t>(p[1] - low_[1]) <= span_[1] &&
           static_cast<uint8_t>(p[2] - low_[2]) <= span_[2];
  }

 private:
  bool none_;  // a negative tolerance: no pixel is within
  uint8_t low_[3];
  uint8_t span_[3];
};

}  // namespace velmora::pixel
