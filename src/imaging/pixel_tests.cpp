// The pixel counts, row scans, groupings and transforms of matching.h.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

#include "imaging/bitmap_ops.h"
#include "imaging/matching.h"
#include "imaging/pixel_match.h"
#include "imaging/search_kernel.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velmora {
namespace {

// Per byte: 0 where the two are within the tolerance, their xor elsewhere,
// into `ref`.
void DifferenceRow(uint8_t* ref, const uint8_t* cap, size_t bytes, int tolerance) {
  size_t i = 0;
#if defined(__SSE2__)
  // Sixteen bytes at a time; a negative tolerance (nothing within) is left
  // to the byte loop.
  if (tolerance >= 0) {
    const __m128i most = _mm_set1_epi8(static_cast<char>(std::min(tolerance, 255)));
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= bytes; i += 16) {
      const __m128i r = _mm_loadu_si128(reinterpret_cast<const __m128i*>(ref + i));
      const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cap + i));
      const __m128i distance = _mm_or_si128(_mm_subs_epu8(r, c), _mm_subs_epu8(c, r));
      const __m128i within = _mm_cmpeq_epi8(_mm_subs_epu8(distance, most), zero);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(ref + i),
                       _mm_andnot_si128(within, _mm_xor_si128(r, c)));
    }
  }
#endif
  for (; i < bytes; ++i) {
    ref[i] = pixel::ChannelWithin(ref[i], cap[i], tolerance) ? 0 : ref[i] ^ cap[i];
  }
}

// Pixels tested at once by WithinBits.
constexpr int kWithinRun = 32;

// Bit x set when pixel x of the `pixels` (at most kWithinRun) from `bgr` lies
// within the range; reads no pixel beyond the `readable` ones.
uint32_t WithinBits(const uint8_t* bgr, int pixels, int64_t readable,
                    const pixel::ColorRange& range) {
  if (range.none()) return 0;
#if defined(__x86_64__) || defined(__i386__)
  static const bool has_avx2 = search_kernel::HasAvx2();
  static const bool has_avx512 = search_kernel::HasAvx512();
  if (has_avx512) {
    return search_kernel::WithinBitsAvx512(bgr, pixels, range.low_word(), range.high_word());
  }
  if (has_avx2) {
    return search_kernel::WithinBitsAvx2(bgr, pixels, readable, range.low_word(),
                                         range.high_word());
  }
#endif
  uint32_t bits = 0;
  for (int x = 0; x < pixels; ++x) {
    if (range.Holds(bgr + 3 * static_cast<size_t>(x))) bits |= uint32_t{1} << x;
  }
  return bits;
}

// Calls each(x), in order, for every pixel x of the row's `pixels` pixels
// within the range. Most pixels of the pictures these loops scan are not, so
// a run of pixels is tested at once and only the ones within are visited.
template <typename Each>
void ForEachWithin(const uint8_t* row, int64_t pixels, const pixel::ColorRange& range, Each each) {
  if (range.none()) return;
  for (int64_t x = 0; x < pixels; x += kWithinRun) {
    const int n = static_cast<int>(std::min<int64_t>(kWithinRun, pixels - x));
    for (uint32_t bits = WithinBits(row + 3 * x, n, pixels - x, range); bits != 0;
         bits &= bits - 1) {
      each(x + __builtin_ctz(bits));
    }
  }
}

// The pixels of the row within the range.
int64_t CountWithin(const uint8_t* row, int64_t pixels, const pixel::ColorRange& range) {
  int64_t count = 0;
#if defined(__x86_64__) || defined(__i386__)
  static const bool has_avx2 = search_kernel::HasAvx2();
  static const bool has_avx512 = search_kernel::HasAvx512();
  if (has_avx512 && !range.none()) {
    return search_kernel::CountWithinAvx512(row, pixels, range.low_word(), range.high_word());
  }
  if (has_avx2 && !range.none()) {
    return search_kernel::CountWithinAvx2(row, pixels, range.low_word(), range.high_word());
  }
#endif
  ForEachWithin(row, pixels, range, [&count](int64_t) { ++count; });
  return count;
}

}  // namespace

int CountColorPixels(const Image& bitmap, ColorRef color, int tolerance) {
  const pixel::ColorRange range(pixel::Bgr(color), tolerance);
  int count = 0;
  for (int y = 0; y < bitmap.height(); ++y) {
    count += static_cast<int>(CountWithin(bitmap.Row(y), bitmap.width(), range));
  }
  return count;
}

int CountColorPixelsInArea(ColorRef color, int l, int t, int r, int b, int tolerance) {
  // Counted on the snapshot's rows, without a crop; the rectangle's pixels
  // beyond the snapshot are black, as in a crop, and count as black does.
  const Image& snapshot = g_windowSnapshot;
  const int64_t width = static_cast<int64_t>(r) - l + 1;
  const int64_t height = static_cast<int64_t>(b) - t + 1;
  if (snapshot.empty() || width <= 0 || height <= 0 || width > Image::kMaxSide ||
      height > Image::kMaxSide || width * height > Image::kMaxPixels) {
    return 0;
  }
  const pixel::Bgr bgr(color);
  const pixel::ColorRange range(bgr, tolerance);
  const int64_t x0 = std::clamp<int64_t>(l, 0, snapshot.width());
  const int64_t x1 = std::clamp<int64_t>(int64_t{r} + 1, x0, snapshot.width());
  const int64_t y0 = std::clamp<int64_t>(t, 0, snapshot.height());
  const int64_t y1 = std::clamp<int64_t>(int64_t{b} + 1, y0, snapshot.height());
  int64_t count = 0;
  for (int64_t y = y0; y < y1; ++y) {
    count += CountWithin(snapshot.Row(static_cast<int>(y)) + x0 * 3, x1 - x0, range);
  }
  const uint8_t black[3] = {0, 0, 0};
  if (pixel::Within(black, bgr, tolerance)) count += width * height - (x1 - x0) * (y1 - y0);
  return static_cast<int>(count);
}

bool FindColorPixel(const Image& bitmap, ColorRef color, Point* found, int l, int t, int r, int b,
                    bool from_bottom) {
  // A negative start would read before the row; it is taken as the edge.
  l = std::min(std::max(l, 0), bitmap.width());
  t = std::min(std::max(t, 0), bitmap.height());
  r = std::min(r, bitmap.width());
  b = std::min(b, bitmap.height());
  if (l == bitmap.width() || t == bitmap.height()) return false;
  if (found != nullptr) *found = kUnsetPoint;
  const pixel::ColorRange range(pixel::Bgr(color), g_colorTolerance);
  const int first = from_bottom ? b - 1 : t;
  const int step = from_bottom ? -1 : 1;
  for (int y = first; y >= t && y < b; y += step) {
    const uint8_t* p = bitmap.Row(y) + static_cast<size_t>(l) * 3;
    for (int x = l; x < r; ++x, p += 3) {
      if (range.Holds(p)) {
        if (found != nullptr) *found = Point{x, y};
        return true;
      }
    }
  }
  return false;
}

bool FindColorClusters(const Image& bitmap, ColorRef color, int tolerance, std::vector<Rect>* out,
                       int radius, int min_count) {
  struct Cluster {
    Point seed;
    int count = 0;
    Rect box{-1, -1, -1, -1};  // -1: not set yet
  };
  std::vector<Cluster> clusters;
  const pixel::ColorRange range(pixel::Bgr(color), tolerance);
  for (int y = 0; y < bitmap.height(); ++y) {
    ForEachWithin(bitmap.Row(y), bitmap.width(), range, [&](int64_t column) {
      const int x = static_cast<int>(column);
      // The first cluster whose seed is near: seeds never move, so a long
      // group splits where it leaves the first seed's square.
      auto near = std::find_if(clusters.begin(), clusters.end(), [&](const Cluster& c) {
        return std::abs(x - c.seed.x) <= radius && std::abs(y - c.seed.y) <= radius;
      });
      if (near == clusters.end()) {
        clusters.push_back(Cluster{Point{x, y}, 0, Rect{-1, -1, -1, -1}});
        near = clusters.end() - 1;
      }
      Cluster& c = *near;
      ++c.count;
      if (c.box.left == -1 || c.box.left > x) c.box.left = x;
      if (c.box.right == -1 || c.box.right < x) c.box.right = x;
      if (c.box.top == -1 || c.box.top > y) c.box.top = y;
      if (c.box.bottom == -1 || c.box.bottom < y) c.box.bottom = y;
    });
  }
  std::vector<Rect> kept;
  for (const Cluster& c : clusters) {
    if (c.count >= min_count) kept.push_back(c.box);
  }
  if (kept.empty() || out == nullptr) return !kept.empty();
  *out = std::move(kept);
  return true;
}

bool IsolateColor(const Image& source, ColorRef keep, ColorRef other, Image* out, int tolerance) {
  if (out == nullptr) return false;
  Image result = source;  // a copy, so that `out` may be the source
  const pixel::Bgr keep_bgr(keep);
  const pixel::Bgr other_bgr(other);
  const pixel::ColorRange range(keep_bgr, tolerance);
  // A run of pixels that all keep, or all do not, is written in one copy:
  // most runs of the pictures this is used on are one or the other.
  std::array<uint8_t, 3 * kWithinRun> keep_run;
  std::array<uint8_t, 3 * kWithinRun> other_run;
  for (size_t i = 0; i < keep_run.size(); ++i) {
    keep_run[i] = keep_bgr.bytes[i % 3];
    other_run[i] = other_bgr.bytes[i % 3];
  }
  const int64_t width = result.width();
  bool kept = false;
  for (int y = 0; y < result.height(); ++y) {
    uint8_t* row = result.Row(y);
    for (int64_t x = 0; x < width; x += kWithinRun) {
      const int n = static_cast<int>(std::min<int64_t>(kWithinRun, width - x));
      // Tested before any of the run is written.
      const uint32_t bits = WithinBits(row + 3 * x, n, width - x, range);
      const uint32_t all = n == kWithinRun ? ~uint32_t{0} : (uint32_t{1} << n) - 1;
      uint8_t* p = row + 3 * x;
      kept = kept || bits != 0;
      if (bits == all) {
        std::memcpy(p, keep_run.data(), 3 * static_cast<size_t>(n));
      } else if (bits == 0) {
        std::memcpy(p, other_run.data(), 3 * static_cast<size_t>(n));
      } else {
        for (int i = 0; i < n; ++i) {
          std::memcpy(p + 3 * i, (bits >> i) & 1 ? keep_bgr.bytes : other_bgr.bytes, 3);
        }
      }
    }
  }
  *out = std::move(result);
  return kept;
}

bool DifferenceBitmap(int reference_id, const Image& capture, Image* out, int tolerance) {
  if (out == nullptr) return false;
  Image reference = LoadResourceBitmap(reference_id);
  if (reference.empty()) {
    *out = Image();
    return false;
  }
  // Both pictures keep their bottom row first in memory, so row k of each is
  // the k-th row from the bottom: the pictures meet at their bottom-left
  // corners.
  const int rows = std::min(reference.height(), capture.height());
  const size_t bytes = static_cast<size_t>(std::min(reference.width(), capture.width())) * 3;
  for (int k = 0; k < rows; ++k) {
    uint8_t* ref = reference.bits() + static_cast<size_t>(k) * reference.stride();
    const uint8_t* cap = capture.bits() + static_cast<size_t>(k) * capture.stride();
    DifferenceRow(ref, cap, bytes, tolerance);
  }
  *out = std::move(reference);
  return true;
}

}  // namespace velmora
