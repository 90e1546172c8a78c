// The template searches of matching.h.

#include <cstdint>

#include "imaging/bitmap_ops.h"
#include "imaging/fast_search.h"
#include "imaging/matching.h"
#include "imaging/packed_picture.h"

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

// The hit's centre, (left + w / 2, top + h / 2), from the search of the
// packed area.
bool SearchPacked(const PackedPicture& area, const Image& templ, Point* found, int64_t allowance) {
  Point left_top;
  if (!FindTemplateInPacked(area, templ, g_colorTolerance, allowance, &left_top)) return false;
  if (found != nullptr)
    *found = Point{left_top.x + templ.width() / 2, left_top.y + templ.height() / 2};
  return true;
}

bool SearchPicture(const Image& area, const Image& templ, Point* found, int64_t allowance) {
  // Checked before packing, so that a search that cannot match costs nothing.
  if (area.empty() || templ.empty() || templ.width() > area.width() ||
      templ.height() > area.height()) {
    return false;
  }
  thread_local PackedPicture packed;
  packed.PackWhole(area);
  return SearchPacked(packed, templ, found, allowance);
}

// Searches the inclusive rectangle of g_windowSnapshot, packed straight from
// the snapshot's rows (as CaptureArea would cut it, black beyond its edges),
// and moves the point into window coordinates.
bool SearchSnapshot(const Image& templ, Point* found, int l, int t, int r, int b,
                    int64_t allowance) {
  const int64_t width = static_cast<int64_t>(r) - l + 1;
  const int64_t height = static_cast<int64_t>(b) - t + 1;
  if (width <= 0 || height <= 0 || width > Image::kMaxSide || height > Image::kMaxSide) {
    return false;
  }
  if (templ.empty() || templ.width() > width || templ.height() > height) return false;
  thread_local PackedPicture packed;
  if (!packed.Pack(g_windowSnapshot, l, t, static_cast<int>(width), static_cast<int>(height))) {
    return false;
  }
  Point hit;
  if (!SearchPacked(packed, templ, &hit, allowance)) return false;
  if (found != nullptr) *found = Point{hit.x + l, hit.y + t};
  return true;
}

}  // namespace

bool FindBitmapInBitmap(const Image& area, const Image& templ, Point* found) {
  return SearchPicture(area, templ, found, 0);
}

bool FindBitmapInBitmapLoose(const Image& area, const Image& templ, Point* found, int percent) {
  return SearchPicture(area, templ, found, LooseAllowance(percent, templ.width(), templ.height()));
}

bool FindResourceBitmapInBitmapLoose(const Image& area, int resource_id, Point* found,
                                     int percent) {
  return FindBitmapInBitmapLoose(area, LoadResourceBitmap(resource_id), found, percent);
}

bool FindBitmapInArea(const Image& templ, Point* found, int l, int t, int r, int b) {
  return SearchSnapshot(templ, found, l, t, r, b, 0);
}

bool FindBitmapInAreaLoose(const Image& templ, Point* found, int l, int t, int r, int b,
                           int percent) {
  return SearchSnapshot(templ, found, l, t, r, b,
                        LooseAllowance(percent, templ.width(), templ.height()));
}

bool FindResourceBitmapInArea(int resource_id, Point* found, int l, int t, int r, int b) {
  return FindBitmapInArea(LoadResourceBitmap(resource_id), found, l, t, r, b);
}

bool FindResourceBitmapInAreaLoose(int resource_id, Point* found, int l, int t, int r, int b,
                                   int percent) {
  return FindBitmapInAreaLoose(LoadResourceBitmap(resource_id), found, l, t, r, b, percent);
}

}  // namespace velmora
