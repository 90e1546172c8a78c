#include "imaging/fast_search.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>
#include <vector>

#include "imaging/search_kernel.h"

namespace velmora {

// A template made ready for one tolerance and one area stride: its pixels
// in comparison order with their offsets in the area and their colour bounds.
// The readers search the same tiles and pictures read after read, so the
// last few are kept; a template is recognised by its pixels, not by the
// picture object it came in, so a picture that was changed since is never
// taken for the old one.
struct PreparedTemplate {
  uint64_t serial = 0;
  int width = 0;
  int height = 0;
  int tolerance = 0;
  int stride = 0;
  uint64_t hash = 0;
  // The template's memory as it was (its rows, three bytes a pixel, bottom
  // row first, with their padding), compared whole in one go.
  std::vector<uint8_t> pixels;
  std::vector<int32_t> offsets;
  std::vector<uint32_t> low;
  std::vector<uint32_t> high;
};

namespace {

constexpr size_t kKeptTemplates = 128;

// Candidate rows ruled out together by the bounds of a band, and the least
// allowance for which the bounds are made.
constexpr int kBandRows = 8;
constexpr int64_t kBandMinAllowance = 4;
// Candidate rows searched with the bounds of their bands made just before,
// so that a search that ends at an early hit leaves the bands below unmade;
// a multiple of kBandRows, so that the bands are those of a whole search.
constexpr int kBoundedRows = 4 * kBandRows;

// Where the kept template last seen at a picture's memory (with a tolerance
// and a stride) is looked for first. Only a guess: the pixels decide.
constexpr int kHintBits = 8;

struct TemplateCache {
  TemplateCache() {
    entries.reserve(kKeptTemplates);
    hints.fill(-1);
  }
  std::vector<PreparedTemplate> entries;
  size_t next = 0;  // the entry replaced next, round robin
  uint64_t serials = 0;
  std::array<int, size_t{1} << kHintBits> hints;
};

// A hash of the template's size and of up to kHashedWords spread words of its
// rows: enough to tell the kept templates apart, while a template is still
// recognised only by comparing all of its pixels (Holds).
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

size_t HintSlot(const Image& templ, int tolerance, int stride) {
  uint64_t key = reinterpret_cast<uintptr_t>(templ.bits());
  key ^= (static_cast<uint64_t>(static_cast<uint32_t>(tolerance)) << 40) ^
         (static_cast<uint64_t>(static_cast<uint32_t>(stride)) << 20);
  return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - kHintBits));
}

// Whether the entry was made from these very pixels (compared whole, row
// padding included: a template that differs only there is made again, which
// costs time, never a wrong answer).
bool Holds(const PreparedTemplate& entry, const Image& templ, int tolerance, int stride) {
  return entry.width == templ.width() && entry.height == templ.height() &&
         entry.tolerance == tolerance && entry.stride == stride &&
         entry.pixels.size() == templ.size_bytes() &&
         std::memcmp(entry.pixels.data(), templ.bits(), entry.pixels.size()) == 0;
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

void Fill(PreparedTemplate& entry, const Image& templ, int tolerance, int stride, uint64_t hash) {
  const int w = templ.width();
  const int h = templ.height();
  entry.width = w;
  entry.height = h;
  entry.tolerance = tolerance;
  entry.stride = stride;
  entry.hash = hash;
  entry.pixels.assign(templ.bits(), templ.bits() + templ.size_bytes());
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
      // Eight candidates or fewer a row fill an AVX2 register; the same
      // steps on 512-bit registers would only cost more, as fewer of the
      // processor's units take them.
      if (has_avx512 && job.columns > 8) return search_kernel::FindFirstAvx512(job);
      return has_avx2 ? search_kernel::FindFirstAvx2(job) : search_kernel::FindFirstSse2(job);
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

// The search of the candidates of the area for a w x h template; `prepare`
// gives the prepared template, and is called only when the kernel runs.
template <typename Prepare>
bool Search(const PackedPicture& area, int w, int h, int tolerance, int64_t allowance,
            Point* left_top, SearchKernel kernel, const Rect* candidates, Prepare prepare) {
  if (area.empty() || w <= 0 || h <= 0) return false;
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

  const PreparedTemplate& prepared = prepare();
  search_kernel::Job job;
  job.area_stride = area.stride();
  job.columns = range.right - range.left + 1;
  job.offsets = prepared.offsets.data();
  job.low = prepared.low.data();
  job.high = prepared.high.data();
  job.count = static_cast<int>(count);
  job.allowance = static_cast<int>(allowance);
  const int rows = range.bottom - range.top + 1;
  // A loose search compares at least allowance + 1 pixels of every candidate
  // before it may drop one; the bounds of a band drop a block of candidates
  // for all the band's rows at that price, even when there are fewer than a
  // band's rows (a tile tried in a slot a few pixels larger than itself), as
  // the bounds are made once for all the tiles tried in the same picture. A
  // strict search drops a candidate at its first mismatch, which the bounds
  // could not beat.
  const bool banded = allowance >= kBandMinAllowance && rows >= 2;
  const int step = banded ? kBoundedRows : rows;
  for (int first = 0; first < rows; first += step) {
    const int top = range.top + first;
    job.rows = std::min(step, rows - first);
    job.area = area.Row(top) + range.left;
    if (banded) {
      // The bands of these rows reach h - 1 rows below their last.
      const uint32_t* least = nullptr;
      const uint32_t* greatest = nullptr;
      area.BandBounds(kBandRows, top, top + job.rows + h - 1, &least, &greatest);
      const int64_t origin = static_cast<int64_t>(top) * area.stride() + range.left;
      job.band_min = least + origin;
      job.band_max = greatest + origin;
      job.band_rows = kBandRows;
    }
    const int64_t hit = RunKernel(job, kernel);
    if (hit < 0) continue;
    if (left_top != nullptr) {
      *left_top = Point{range.left + static_cast<int>(hit % job.columns),
                        top + static_cast<int>(hit / job.columns)};
    }
    return true;
  }
  return false;
}

}  // namespace

const PreparedTemplate& PrepareTemplate(const Image& templ, int tolerance, int stride) {
  thread_local TemplateCache cache;
  int& hint = cache.hints[HintSlot(templ, tolerance, stride)];
  if (hint >= 0 && Holds(cache.entries[static_cast<size_t>(hint)], templ, tolerance, stride)) {
    return cache.entries[static_cast<size_t>(hint)];
  }
  const uint64_t hash = HashRows(templ);
  for (size_t i = 0; i < cache.entries.size(); ++i) {
    const PreparedTemplate& entry = cache.entries[i];
    if (entry.hash == hash && Holds(entry, templ, tolerance, stride)) {
      hint = static_cast<int>(i);
      return entry;
    }
  }
  // The entries never move (reserved), and the one returned is used before
  // the next preparation, so reusing entries never leaves one dangling.
  size_t index = cache.entries.size();
  if (index < kKeptTemplates) {
    cache.entries.emplace_back();
  } else {
    index = cache.next;
    cache.next = (cache.next + 1) % kKeptTemplates;
  }
  PreparedTemplate& entry = cache.entries[index];
  Fill(entry, templ, tolerance, stride, hash);
  entry.serial = ++cache.serials;
  hint = static_cast<int>(index);
  return entry;
}

uint64_t PreparedSerial(const PreparedTemplate& prepared) {
  return prepared.serial;
}

bool FindPreparedInPacked(const PackedPicture& area, const PreparedTemplate& prepared,
                          int64_t allowance, Point* left_top, SearchKernel kernel,
                          const Rect* candidates) {
  if (area.stride() != prepared.stride) return false;
  return Search(area, prepared.width, prepared.height, prepared.tolerance, allowance, left_top,
                kernel, candidates, [&prepared]() -> const PreparedTemplate& { return prepared; });
}

bool FindTemplateInPacked(const PackedPicture& area, const Image& templ, int tolerance,
                          int64_t allowance, Point* left_top, SearchKernel kernel,
                          const Rect* candidates) {
  if (templ.empty()) return false;
  return Search(area, templ.width(), templ.height(), tolerance, allowance, left_top, kernel,
                candidates, [&]() -> const PreparedTemplate& {
                  return PrepareTemplate(templ, tolerance, area.stride());
                });
}

}  // namespace velmora
