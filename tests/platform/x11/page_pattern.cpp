#include "platform/x11/page_pattern.h"

namespace velmora::x11::testing {

ColorRef PatternColor(int x, int y) {
  const int bx = x / 8;
  const int by = y / 8;
  const int r = (bx * 37 + by * 11) & 255;
  const int g = (bx * 5 + by * 71 + 13) & 255;
  const int b = (bx * 113 + by * 29 + 200) & 255;
  return MakeColor(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
}

namespace {

bool MatchesAt(const Image& image, int left, int top) {
  for (int y = 0; y < kPatternHeight; ++y) {
    for (int x = 0; x < kPatternWidth; ++x) {
      if (image.GetPixel(left + x, top + y) != PatternColor(x, y)) return false;
    }
  }
  return true;
}

}  // namespace

bool FindPattern(const Image& image, Point* at) {
  const ColorRef first = PatternColor(0, 0);
  for (int top = 0; top + kPatternHeight <= image.height(); ++top) {
    for (int left = 0; left + kPatternWidth <= image.width(); ++left) {
      if (image.GetPixel(left, top) == first && MatchesAt(image, left, top)) {
        *at = Point{left, top};
        return true;
      }
    }
  }
  return false;
}

std::string PatternPagePath() {
  return std::string(VELMORA_SOURCE_DIR) + "/tests/platform/x11/data/pattern_page.html";
}

}  // namespace velmora::x11::testing
