// The template searches of matching.h.

#include <cstdint>

#include "imaging/bitmap_ops.h"
#include "imaging/matching.h"
#include "imaging/pixel_match.h"

namespace velmora {

int g_colorTolerance = 0;

namespace {

// percent % of the template's pixels, computed in single precision and
// truncated towards zero, as the readers' thresholds were tuned with (10 % of
// 50 x 43 is 215; 15 % of 23 x 23 is 79). Out-of-range percentages are held
// to "every pixel may differ" and "nothing is accepted" instead of
// overflowing.
int64_t LooseAllowance(int percent, int w, int h) {
  const float allowance =
      static_cast<float>(percent) / 100.0f * static_cast<float>(w) * static_cast<float>(h);
  const int64_t pixels = static_cast<int64_t>(w) * h;
  if (allowance >= static_cast<float>(pixels)) return pixels;
  if (allowance <= -1.0f) return -1;
  return static_cast<int64_t>(allowance);
}

// Candidates in raster order (top first, then left); at each, the template's
// pixels from its top row down, each row from the left. A candidate is
// dropped as soon as its mismatches exceed `allowance`; the first one that
// is compared to its end is the hit. A strict search is an allowance of 0.
bool SearchTemplate(const Image& area, const Image& templ, Point* found, int64_t allowance) {
  if (area.empty() || templ.empty()) return false;
  const int w = templ.width();
  const int h = templ.height();
  if (w > area.width() || h > area.height()) return false;
  const int tolerance = g_colorTolerance;
  for (int top = 0; top <= area.height() - h; ++top) {
    for (int left = 0; left <= area.width() - w; ++left) {
      int64_t mismatches = 0;
      bool rejected = false;
      for (int y = 0; y < h && !rejected; ++y) {
        const uint8_t* a = area.Row(top + y) + left * 3;
        const uint8_t* t = templ.Row(y);
        for (int x = 0; x < w; ++x, a += 3, t += 3) {
          if (!pixel::Within(a, t, tolerance) && ++mismatches > allowance) {
            rejected = true;
            break;
          }
        }
      }
      if (!rejected && mismatches <= allowance) {
        if (found != nullptr) *found = Point{left + w / 2, top + h / 2};
        return true;
      }
    }
  }
  return false;
}

// Runs `search` on the capture of the inclusive rectangle and moves its point
// into window coordinates.
template <typename Search>
bool SearchArea(Point* found, int l, int t, int r, int b, Search search) {
  Image capture;
  if (!CaptureArea(l, t, r, b, &capture)) return false;
  Point hit;
  if (!search(capture, &hit)) return false;
  if (found != nullptr) *found = Point{hit.x + l, hit.y + t};
  return true;
}

}  // namespace

bool FindBitmapInBitmap(const Image& area, const Image& templ, Point* found) {
  return SearchTemplate(area, templ, found, 0);
}

bool FindBitmapInBitmapLoose(const Image& area, const Image& templ, Point* found, int percent) {
  return SearchTemplate(area, templ, found, LooseAllowance(percent, templ.width(), templ.height()));
}

bool FindResourceBitmapInBitmapLoose(const Image& area, int resource_id, Point* found,
                                     int percent) {
  return FindBitmapInBitmapLoose(area, LoadResourceBitmap(resource_id), found, percent);
}

bool FindBitmapInArea(const Image& templ, Point* found, int l, int t, int r, int b) {
  return SearchArea(found, l, t, r, b, [&templ](const Image& capture, Point* hit) {
    return FindBitmapInBitmap(capture, templ, hit);
  });
}

bool FindBitmapInAreaLoose(const Image& templ, Point* found, int l, int t, int r, int b,
                           int percent) {
  return SearchArea(found, l, t, r, b, [&templ, percent](const Image& capture, Point* hit) {
    return FindBitmapInBitmapLoose(capture, templ, hit, percent);
  });
}

bool FindResourceBitmapInArea(int resource_id, Point* found, int l, int t, int r, int b) {
  return FindBitmapInArea(LoadResourceBitmap(resource_id), found, l, t, r, b);
}

bool FindResourceBitmapInAreaLoose(int resource_id, Point* found, int l, int t, int r, int b,
                                   int percent) {
  return FindBitmapInAreaLoose(LoadResourceBitmap(resource_id), found, l, t, r, b, percent);
}

}  // namespace velmora
