#include "reference_search.h"

#include <cstdlib>

namespace velmora::reference {
namespace {

bool Within(const uint8_t* a, const uint8_t* b, int tolerance) {
  for (int c = 0; c < 3; ++c) {
    if (std::abs(static_cast<int>(a[c]) - static_cast<int>(b[c])) > tolerance) return false;
  }
  return true;
}

}  // namespace

bool FindTemplate(const Image& area, const Image& templ, int tolerance, int64_t allowance,
                  Point* found) {
  if (area.empty() || templ.empty()) return false;
  const int w = templ.width();
  const int h = templ.height();
  if (w > area.width() || h > area.height()) return false;
  for (int top = 0; top <= area.height() - h; ++top) {
    for (int left = 0; left <= area.width() - w; ++left) {
      int64_t mismatches = 0;
      for (int y = 0; y < h && mismatches <= allowance; ++y) {
        const uint8_t* a = area.Row(top + y) + static_cast<size_t>(left) * 3;
        const uint8_t* t = templ.Row(y);
        for (int x = 0; x < w; ++x, a += 3, t += 3) {
          if (!Within(a, t, tolerance) && ++mismatches > allowance) break;
        }
      }
      if (mismatches <= allowance) {
        if (found != nullptr) *found = Point{left + w / 2, top + h / 2};
        return true;
      }
    }
  }
  return false;
}

int64_t LooseAllowance(int percent, int w, int h) {
  const float allowance =
      static_cast<float>(percent) / 100.0f * static_cast<float>(w) * static_cast<float>(h);
  const int64_t pixels = static_cast<int64_t>(w) * h;
  if (allowance >= static_cast<float>(pixels)) return pixels;
  if (allowance <= -1.0f) return -1;
  return static_cast<int64_t>(allowance);
}

}  // namespace velmora::reference
