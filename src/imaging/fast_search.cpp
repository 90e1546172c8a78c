#include "imaging/fast_search.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <vector>

#include "imaging/search_kernel.h"

namespace velmora {
namespace {

// A template made ready for one tolerance and one area stride: its pixels
// in comparison order with their offsets in the area and their colour bounds.
// The readers search the same tiles and pictures read after read, so the
// last few are kept; a template is recognised by its pixels, not by the
// picture object it came in, so a picture that was changed since is never
// taken for the old one.
struct PreparedTemplate {
  int width = 0;
  int height = 0;
  int tolerance = 0;
  int stride = 0;
  uint64_t hash = 0;
  std::vector<uint8_t> pixels;  // the template's rows, three bytes a pixel, top first
  std::vector<int32_t> offsets;
  std::vector<uint32_t> low;
  std::vector<uint32_t> high;
};

constexpr size_t kKeptTemplates = 128;

// Candidate rows ruled out together by the bounds of a band, and the least
// allowance for which the bounds are made.
constexpr int kBandRows = 8;
constexpr int64_t kBandMinAllowance = 4;

struct TemplateCache {
  std::vector<PreparedTemplate> entries;
  size_t next = 0;  // the entry replaced next, round robin
};

void CopyRows(const Image& templ, std::vector<uint8_t>* out) {
  const size_t row_bytes = static_cast<size_t>(templ.width()) * 3;
  out->resize(row_bytes * templ.height());
  for (int y = 0; y < templ.height(); ++y) {
    std::memcpy(out->data() + row_bytes * y, templ.Row(y), row_bytes);
  }
}

// A hash of the template's size and of up to kHashedWords spread words of its
// rows: enough to tell the kept templates apart, while a template is still
// recognised only by comparing all of its pixels (SameRows).
constexpr int kHashedWords = 48;

uint64_t HashRows(const Image& templ) {
  const size_t row_bytes = static_cast<size_t>(templ.width()) * 3;
  uint64_t hash = 0x9E3779B97F4A7C15ull ^ (static_cast<uint64_t>(templ.width()) << 32) ^
                  static_cast<uint64_t>(templ.height());
  const auto mix = [&hash](uint64_t word) {
    hash = (hash ^ word) * 0x100000001B3ull;
    hash ^= hash >> 29;
  };
  const size_t total = row_bytes * templ.height();
  const size_t samples = std::min<size_t>(kHashedWords, total);
  for (size_t i = 0; i < samples; ++i) {
    const size_t at = total * i / samples;
    const uint8_t* row = templ.Row(static_cast<int>(at / row_bytes));
    const size_t x = at % row_bytes;
    uint64_t word = 0;
    std::memcpy(&word, row + x, std::min<size_t>(8, row_bytes - x));
    mix(word);
  }
  return hash;
}

bool SameRows(const Image& templ, const std::vector<uint8_t>& pixels) {
  const size_t row_bytes = static_cast<size_t>(templ.width()) * 3;
  if (pixels.size() != row_bytes * templ.height()) return false;
  for (int y = 0; y < templ.height(); ++y) {
    if (std::memcmp(pixels.data() + row_bytes * y, templ.Row(y), row_bytes) != 0) return false;
  }
  return true;
}

// A step through the template's pixels that visits every one once and puts
// consecutive comparisons far apart (about 0.618 of the template), so that a
// wrong place shows its mismatches early even where the template has large
// plain parts.
int SpreadStep(int count) {
  int step = static_cast<int>(count * 0.6180339887);
  if (step < 1) step = 1;
  while (std::gcd(step, count) != 1) ++step;
  return step;
}

// The colour's channels moved by `delta` (tolerance or -tolerance), each held
// to 0..255, packed as blue, green, red, zero.
uint32_t Bound(const uint8_t* bgr, int delta) {
  uint32_t packed = 0;
  for (int c = 0; c < 3; ++c) {
    const int v = std::clamp(bgr[c] + delta, 0, 255);
    packed |= static_cast<uint32_t>(v) << (8 * c);
  }
  return packed;
}

const PreparedTemplate& Prepare(const Image& templ, int tolerance, int stride) {
  thread_local TemplateCache cache;
  const int w = templ.width();
  const int h = templ.height();
  const uint64_t hash = HashRows(templ);
  for (const PreparedTemplate& entry : cache.entries) {
    if (entry.hash == hash && entry.width == w && entry.height == h &&
        entry.tolerance == tolerance && entry.stride == stride && SameRows(templ, entry.pixels)) {
      return entry;
    }
  }
  // The reference returned is used before the next search, so growing and
  // reusing entries never leaves one dangling.
  PreparedTemplate* slot = nullptr;
  if (cache.entries.size() < kKeptTemplates) {
    slot = &cache.entries.emplace_back();
  } else {
    slot = &cache.entries[cache.next];
    cache.next = (cache.next + 1) % kKeptTemplates;
  }
  PreparedTemplate& entry = *slot;
  entry.width = w;
  entry.height = h;
  entry.tolerance = tolerance;
  entry.stride = stride;
  entry.hash = hash;
  CopyRows(templ, &entry.pixels);
  const int n = w * h;
  entry.offsets.resize(n);
  entry.low.resize(n);
  entry.high.resize(n);
  const int step = SpreadStep(n);
  const int step_x = step % w;
  const int step_y = step / w;
  int x = 0;
  int y = 0;
  for (int k = 0; k < n; ++k) {
    const uint8_t* bgr = templ.Row(y) + static_cast<size_t>(x) * 3;
    entry.offsets[k] = y * stride + x;
    entry.low[k] = Bound(bgr, -tolerance);
    entry.high[k] = Bound(bgr, tolerance);
    // index += step, modulo n, kept as a column and a row.
    x += step_x;
    y += step_y;
    if (x >= w) {
      x -= w;
      ++y;
    }
    if (y >= h) y -= h;
  }
  return entry;
}

int64_t RunKernel(const search_kernel::Job& job, SearchKernel kernel) {
#if defined(__x86_64__) || defined(__i386__)
  static const bool has_avx2 = search_kernel::HasAvx2();
  static const bool has_avx512 = search_kernel::HasAvx512();
  switch (kernel) {
    case SearchKernel::kScalar:
      return search_kernel::FindFirstScalar(job);
    case SearchKernel::kSse2:
      return search_kernel::FindFirstSse2(job);
    case SearchKernel::kBest:
    case SearchKernel::kAvx512:
      if (has_avx512) return search_kernel::FindFirstAvx512(job);
      [[fallthrough]];
    case SearchKernel::kAvx2:
      return has_avx2 ? search_kernel::FindFirstAvx2(job) : search_kernel::FindFirstSse2(job);
  }
  return -1;
#else
  (void)kernel;
  return search_kernel::FindFirstScalar(job);
#endif
}

}  // namespace

bool FindTemplateInPacked(const PackedPicture& area, const Image& templ, int tolerance,
                          int64_t allowance, Point* left_top, SearchKernel kernel,
                          const Rect* candidates) {
  if (area.empty() || templ.empty()) return false;
  const int w = templ.width();
  const int h = templ.height();
  if (w > area.width() || h > area.height()) return false;
  // The candidates searched: all, or those in the rectangle.
  Rect range{0, 0, area.width() - w, area.height() - h};
  if (candidates != nullptr) {
    range = {std::max(range.left, candidates->left), std::max(range.top, candidates->top),
             std::min(range.right, candidates->right), std::min(range.bottom, candidates->bottom)};
    if (range.left > range.right || range.top > range.bottom) return false;
  }
  const int64_t count = static_cast<int64_t>(w) * h;
  if (allowance < 0) return false;
  // Every pixel matches (or may mismatch): the first candidate is the hit.
  if (allowance >= count || tolerance >= 255) {
    if (left_top != nullptr) *left_top = Point{range.left, range.top};
    return true;
  }
  // No pixel matches, and not every pixel may mismatch.
  if (tolerance < 0) return false;

  const PreparedTemplate& prepared = Prepare(templ, tolerance, area.stride());
  search_kernel::Job job;
  job.area = area.Row(range.top) + range.left;
  job.area_stride = area.stride();
  job.columns = range.right - range.left + 1;
  job.rows = range.bottom - range.top + 1;
  job.offsets = prepared.offsets.data();
  job.low = prepared.low.data();
  job.high = prepared.high.data();
  job.count = static_cast<int>(count);
  job.allowance = static_cast<int>(allowance);
  // A loose search compares at least allowance + 1 pixels of every candidate
  // before it may drop one; the bounds of a band drop a block of candidates
  // for all the band's rows at that price. A strict search drops a candidate
  // at its first mismatch, which the bounds could not beat.
  if (allowance >= kBandMinAllowance && job.rows >= 2 * kBandRows) {
    const uint32_t* least = nullptr;
    const uint32_t* greatest = nullptr;
    area.BandBounds(kBandRows, &least, &greatest);
    const int64_t origin = static_cast<int64_t>(range.top) * area.stride() + range.left;
    job.band_min = least + origin;
    job.band_max = greatest + origin;
    job.band_rows = kBandRows;
  }
  const int64_t hit = RunKernel(job, kernel);
  if (hit < 0) return false;
  if (left_top != nullptr) {
    *left_top = Point{range.left + static_cast<int>(hit % job.columns),
                      range.top + static_cast<int>(hit / job.columns)};
  }
  return true;
}

}  // namespace velmora
