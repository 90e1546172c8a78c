// The AVX2 form of the search loop: eight candidate columns at once. Built
// with -mavx2 and called only when the processor has it, so this file
// includes nothing but the intrinsics and the plain job record.
#include "imaging/search_kernel.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

namespace velmora::search_kernel {

namespace {

constexpr int kLanes = 8;
constexpr int kHopeless = -(1 << 30);

// Counts, per lane, the template pixels that `inside` (all ones in a lane
// whose pixel is within its range) holds, and gives, as a bit mask, the
// lanes in `lanes` whose count leaves them within the allowance. A lane
// cannot exceed the allowance before allowance + 1 comparisons, so the first
// ones run unchecked; then every four comparisons the block is given up once
// every lane is over.
template <typename Inside>
int Survivors(const Job& job, int lanes, Inside inside) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i lane_bit = _mm256_setr_epi32(1, 2, 4, 8, 16, 32, 64, 128);
  const __m256i closed =
      _mm256_cmpeq_epi32(_mm256_and_si256(_mm256_set1_epi32(lanes), lane_bit), zero);
  __m256i matches = _mm256_and_si256(closed, _mm256_set1_epi32(kHopeless));
  auto step = [&](int k) {
    const __m256i lo = _mm256_set1_epi32(static_cast<int>(job.low[k]));
    const __m256i hi = _mm256_set1_epi32(static_cast<int>(job.high[k]));
    matches = _mm256_sub_epi32(matches, inside(k, lo, hi));
  };
  const int head = job.allowance + 1 < job.count ? job.allowance + 1 : job.count;
  int k = 0;
  for (; k < head; ++k) step(k);
  while (k < job.count) {
    const __m256i over = _mm256_cmpgt_epi32(_mm256_set1_epi32(k - job.allowance), matches);
    if (_mm256_movemask_ps(_mm256_castsi256_ps(over)) == 0xFF) return 0;
    const int end = k + 4 < job.count ? k + 4 : job.count;
    for (; k < end; ++k) step(k);
  }
  const __m256i hit = _mm256_cmpgt_epi32(matches, _mm256_set1_epi32(job.count - job.allowance - 1));
  return _mm256_movemask_ps(_mm256_castsi256_ps(hit));
}

// The lanes of the block at `origin` that are hits.
int Hits(const Job& job, const uint32_t* origin, int lanes) {
  return Survivors(job, lanes, [&](int k, __m256i lo, __m256i hi) {
    // A pixel within its range is its own value held to the range.
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(origin + job.offsets[k]));
    return _mm256_cmpeq_epi32(_mm256_max_epu8(_mm256_min_epu8(a, hi), lo), a);
  });
}

// The lanes of the block at `at` (an index into the area) that may hold a
// hit in one of the band's rows: a template pixel whose range lies wholly
// above or below the span of a channel over the band mismatches in every row.
int BandSurvivors(const Job& job, int64_t at, int lanes) {
  const uint32_t* least = job.band_min + at;
  const uint32_t* greatest = job.band_max + at;
  return Survivors(job, lanes, [&](int k, __m256i lo, __m256i hi) {
    const __m256i low_end =
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(least + job.offsets[k]));
    const __m256i high_end =
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(greatest + job.offsets[k]));
    return _mm256_cmpeq_epi32(
        _mm256_or_si256(_mm256_subs_epu8(lo, high_end), _mm256_subs_epu8(low_end, hi)),
        _mm256_setzero_si256());
  });
}

// Lanes past the last candidate column are closed from the start.
int ValidLanes(const Job& job, int left) {
  const int valid = job.columns - left;
  return valid >= kLanes ? 0xFF : (1 << valid) - 1;
}

}  // namespace

int64_t FindFirstAvx2(const Job& job) {
  // The blocks of one band whose lanes may still hold a hit.
  constexpr int kMostBlocks = 512;
  uint8_t open[kMostBlocks];
  const int blocks = (job.columns + kLanes - 1) / kLanes;
  const bool banded = job.band_min != nullptr && job.band_rows > 1 && blocks <= kMostBlocks;
  const int band_rows = banded ? job.band_rows : 1;
  for (int band = 0; band < job.rows; band += band_rows) {
    const int band_end = band + band_rows < job.rows ? band + band_rows : job.rows;
    if (banded) {
      for (int b = 0; b < blocks; ++b) {
        const int left = b * kLanes;
        open[b] = static_cast<uint8_t>(BandSurvivors(
            job, static_cast<int64_t>(band) * job.area_stride + left, ValidLanes(job, left)));
      }
    }
    for (int top = band; top < band_end; ++top) {
      const uint32_t* row = job.area + static_cast<int64_t>(top) * job.area_stride;
      for (int b = 0; b < blocks; ++b) {
        const int left = b * kLanes;
        const int lanes = banded ? open[b] : ValidLanes(job, left);
        if (lanes == 0) continue;
        const int hit = Hits(job, row + left, lanes);
        if (hit != 0) {
          return static_cast<int64_t>(top) * job.columns + left + __builtin_ctz(hit);
        }
      }
    }
  }
  return -1;
}

void MinMaxPixelsAvx2(const uint32_t* a, const uint32_t* b, uint32_t* least, const uint32_t* c,
                      const uint32_t* d, uint32_t* greatest, size_t pixels) {
  size_t i = 0;
  if (a == c && b == d) {
    // Both from the same two rows (the first spans, made from the pixels):
    // each is loaded once.
    for (; i + 8 <= pixels; i += 8) {
      const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + i));
      const __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + i));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(least + i), _mm256_min_epu8(x, y));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(greatest + i), _mm256_max_epu8(x, y));
    }
  }
  for (; i + 8 <= pixels; i += 8) {
    const auto load = [i](const uint32_t* p) {
      return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i));
    };
    const __m256i low = _mm256_min_epu8(load(a), load(b));
    const __m256i high = _mm256_max_epu8(load(c), load(d));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(least + i), low);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(greatest + i), high);
  }
  for (; i < pixels; ++i) {
    const auto load = [i](const uint32_t* p) { return _mm_cvtsi32_si128(static_cast<int>(p[i])); };
    const __m128i low = _mm_min_epu8(load(a), load(b));
    const __m128i high = _mm_max_epu8(load(c), load(d));
    least[i] = static_cast<uint32_t>(_mm_cvtsi128_si32(low));
    greatest[i] = static_cast<uint32_t>(_mm_cvtsi128_si32(high));
  }
}

void WidenRowAvx2(const uint8_t* bgr, uint32_t* out, int pixels) {
  // Four pixels from twelve of the sixteen bytes loaded; the shuffle puts a
  // zero (index with the top bit set) in every fourth byte.
  const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
  int x = 0;
  // Sixteen bytes from pixel x stay inside the row while x + 6 <= pixels.
  for (; x + 6 <= pixels; x += 4) {
    const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bgr + 3 * x));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_shuffle_epi8(in, spread));
  }
  for (; x < pixels; ++x) {
    const uint8_t* p = bgr + 3 * x;
    out[x] = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
             (static_cast<uint32_t>(p[2]) << 16);
  }
}

uint32_t WithinBitsAvx2(const uint8_t* bgr, int pixels, int64_t readable, uint32_t low,
                        uint32_t high) {
  // Eight pixels at a time, widened to four bytes each (a zero top byte, as
  // in `low` and `high`); a pixel is within when held to the range it stays
  // itself.
  const __m256i spread = _mm256_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1, 0,
                                          1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
  const __m256i lo = _mm256_set1_epi32(static_cast<int>(low));
  const __m256i hi = _mm256_set1_epi32(static_cast<int>(high));
  uint32_t bits = 0;
  int x = 0;
  // The second sixteen bytes start at pixel x + 4 and stay inside the
  // readable pixels while x + 10 <= readable.
  for (; x + 8 <= pixels && x + 10 <= readable; x += 8) {
    const uint8_t* p = bgr + 3 * static_cast<size_t>(x);
    const __m256i in = _mm256_setr_m128i(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)),
                                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 12)));
    const __m256i v = _mm256_shuffle_epi8(in, spread);
    const __m256i inside = _mm256_cmpeq_epi32(_mm256_max_epu8(_mm256_min_epu8(v, hi), lo), v);
    bits |= static_cast<uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(inside))) << x;
  }
  for (; x < pixels; ++x) {
    const uint8_t* p = bgr + 3 * static_cast<size_t>(x);
    bool inside = true;
    for (int c = 0; c < 3; ++c) {
      const uint32_t v = p[c];
      if (v < ((low >> (8 * c)) & 0xFF) || v > ((high >> (8 * c)) & 0xFF)) inside = false;
    }
    if (inside) bits |= uint32_t{1} << x;
  }
  return bits;
}

int64_t CountWithinAvx2(const uint8_t* bgr, int64_t pixels, uint32_t low, uint32_t high) {
  int64_t count = 0;
  for (int64_t x = 0; x < pixels; x += 32) {
    const int n = pixels - x < 32 ? static_cast<int>(pixels - x) : 32;
    // Built for AVX2, which every processor with it pairs with the
    // population count instruction.
    count += __builtin_popcount(WithinBitsAvx2(bgr + 3 * x, n, pixels - x, low, high));
  }
  return count;
}

}  // namespace velmora::search_kernel

#endif
