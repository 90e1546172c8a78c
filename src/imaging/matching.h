// Questions the readers ask of pictures: where is a reference picture, how many
// pixels of a colour, where is the first row holding a colour, which groups of
// pixels does a picture have. Scan orders and tie-breaks are exact: the first
// hit in raster order (top row first, then leftmost) is the one reported.
//
// A colour matches within t when each of blue, green and red differs by at
// most t; differences are never summed.
//
// The "...InArea" variants crop their rectangle (inclusive) from
// g_windowSnapshot and report points in window coordinates.
// Thread-safety: user-interface thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "imaging/image.h"
#include "util/geometry.h"

namespace velmora {

// Tolerance of the template searches and of FindColorPixel. Each caller sets
// it right before it searches; 0 at start.
extern int g_colorTolerance;

// Sets g_colorTolerance for the searches of one scope and puts back the value
// it found there when the scope ends, on every way out of it.
class ScopedColorTolerance {
 public:
  explicit ScopedColorTolerance(int tolerance) : saved_(g_colorTolerance) {
    g_colorTolerance = tolerance;
  }
  ~ScopedColorTolerance() { g_colorTolerance = saved_; }
  ScopedColorTolerance(const ScopedColorTolerance&) = delete;
  ScopedColorTolerance& operator=(const ScopedColorTolerance&) = delete;

  // A new tolerance for the searches that follow in the same scope.
  void Set(int tolerance) { g_colorTolerance = tolerance; }

 private:
  int saved_;
};

// Strict search: every template pixel must match within g_colorTolerance.
// The found point is the centre of the hit, (left + w / 2, top + h / 2), and
// is written only when found. An empty template or area never matches, nor
// does a template larger than the area.
bool FindBitmapInBitmap(const Image& area, const Image& templ, Point* found);
// Loose search: up to percent % of the template's pixels (computed in single
// precision, truncated) may mismatch.
bool FindBitmapInBitmapLoose(const Image& area, const Image& templ, Point* found, int percent);
bool FindResourceBitmapInBitmapLoose(const Image& area, int resource_id, Point* found, int percent);

// A picture searched with one template after another (a slot's crop with
// every tile), or searched again after painting over a hit. It keeps the
// picture and gives it out only as const, and notes what it paints itself, so
// a search that follows a search of the same SearchedPicture knows what
// changed without comparing the picture with the one searched before.
// Answers are those of FindBitmapInBitmapLoose.
class SearchedPicture {
 public:
  explicit SearchedPicture(Image picture);
  SearchedPicture(const SearchedPicture&) = delete;
  SearchedPicture& operator=(const SearchedPicture&) = delete;

  const Image& picture() const { return picture_; }
  bool FindLoose(const Image& templ, Point* found, int percent) const;
  // BlankBitmapArea on the picture.
  void Blank(int l, int t, int r, int b);

 private:
  Image picture_;
  uint64_t serial_;  // unique in the process, never 0
  // What Blank painted since the last search, on the picture.
  mutable std::optional<Rect> blanked_;
};

bool FindBitmapInArea(const Image& templ, Point* found, int l, int t, int r, int b);
bool FindBitmapInAreaLoose(const Image& templ, Point* found, int l, int t, int r, int b,
                           int percent);
bool FindResourceBitmapInArea(int resource_id, Point* found, int l, int t, int r, int b);
bool FindResourceBitmapInAreaLoose(int resource_id, Point* found, int l, int t, int r, int b,
                                   int percent);

// Pixels matching the colour within `tolerance` (not g_colorTolerance).
int CountColorPixels(const Image& bitmap, ColorRef color, int tolerance);
int CountColorPixelsInArea(ColorRef color, int l, int t, int r, int b, int tolerance);

// First pixel matching within g_colorTolerance in the half-open rectangle
// [l, r) x [t, b), rows top-down (or bottom-up with from_bottom), each row
// left to right; the point is that pixel. A negative l or t is taken as 0,
// and r and b are held to the picture. When l or t is then at the picture's
// edge the point is left as it was; otherwise a miss sets it to (-1, -1).
bool FindColorPixel(const Image& bitmap, ColorRef color, Point* found, int l, int t, int r, int b,
                    bool from_bottom);

// Bounding rectangles (inclusive) of the groups of pixels of the colour; a
// pixel joins the first group whose seed is within `radius` in both
// directions. Keeps the groups with at least min_count pixels, in the order
// they were made; when none is kept the out list is left as it was.
bool FindColorClusters(const Image& bitmap, ColorRef color, int tolerance, std::vector<Rect>* out,
                       int radius, int min_count);

// Two-colour copy: pixels matching `keep` within `tolerance` become exactly
// `keep`, the rest `other`. `out` may be the source itself. True when at least
// one pixel was kept.
bool IsolateColor(const Image& source, ColorRef keep, ColorRef other, Image* out, int tolerance);

// Per-channel difference of the reference picture and the capture, laid on
// each other at their bottom-left corners: a channel within `tolerance`
// becomes 0, any other becomes reference XOR capture. The output has the
// reference's size. False, with the empty picture, when the reference
// picture cannot be loaded; else true.
bool DifferenceBitmap(int reference_id, const Image& capture, Image* out, int tolerance);

}  // namespace velmora
