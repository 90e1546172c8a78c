// The AVX-512 form of the search loop: sixteen candidate columns at once.
// Built with -mavx512f -mavx512bw and called only when the processor has
// both, so this file includes nothing but the intrinsics and the plain job
// record.
#include "imaging/search_kernel.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

namespace velmora::search_kernel {
namespace {

constexpr int kLanes = 16;
constexpr int kHopeless = -(1 << 30);

// Counts, per lane, the template pixels that `inside` (a mask of the lanes
// whose pixel is within its range) holds, and gives the lanes in `lanes`
// whose count leaves them within the allowance. A lane cannot exceed the
// allowance before allowance + 1 comparisons, so the first ones run
// unchecked; then every four comparisons the block is given up once every
// lane is over.
template <typename Inside>
__mmask16 Survivors(const Job& job, __mmask16 lanes, Inside inside) {
  const __m512i zero = _mm512_setzero_si512();
  const __m512i minus_one = _mm512_set1_epi32(-1);
  __m512i matches = _mm512_mask_mov_epi32(_mm512_set1_epi32(kHopeless), lanes, zero);
  auto step = [&](int k) {
    const __m512i lo = _mm512_set1_epi32(static_cast<int>(job.low[k]));
    const __m512i hi = _mm512_set1_epi32(static_cast<int>(job.high[k]));
    const __mmask16 match = inside(k, lo, hi);
    matches = _mm512_mask_sub_epi32(matches, match, matches, minus_one);
  };
  const int head = job.allowance + 1 < job.count ? job.allowance + 1 : job.count;
  int k = 0;
  for (; k < head; ++k) step(k);
  while (k < job.count) {
    const __mmask16 over = _mm512_cmplt_epi32_mask(matches, _mm512_set1_epi32(k - job.allowance));
    if (over == 0xFFFF) return 0;
    const int end = k + 4 < job.count ? k + 4 : job.count;
    for (; k < end; ++k) step(k);
  }
  return _mm512_cmpgt_epi32_mask(matches, _mm512_set1_epi32(job.count - job.allowance - 1));
}

// The lanes of the block at `origin` that are hits.
__mmask16 Hits(const Job& job, const uint32_t* origin, __mmask16 lanes) {
  return Survivors(job, lanes, [&](int k, __m512i lo, __m512i hi) {
    // A pixel within its range is its own value held to the range.
    const __m512i a = _mm512_loadu_si512(origin + job.offsets[k]);
    return _mm512_cmpeq_epi32_mask(_mm512_max_epu8(_mm512_min_epu8(a, hi), lo), a);
  });
}

// The lanes of the block at `at` (an index into the area) that may hold a
// hit in one of the band's rows: a template pixel whose range lies wholly
// above or below the span of a channel over the band mismatches in every row.
__mmask16 BandSurvivors(const Job& job, int64_t at, __mmask16 lanes) {
  const uint32_t* least = job.band_min + at;
  const uint32_t* greatest = job.band_max + at;
  return Survivors(job, lanes, [&](int k, __m512i lo, __m512i hi) {
    const __m512i low_end = _mm512_loadu_si512(least + job.offsets[k]);
    const __m512i high_end = _mm512_loadu_si512(greatest + job.offsets[k]);
    return _mm512_testn_epi32_mask(
        _mm512_or_si512(_mm512_subs_epu8(lo, high_end), _mm512_subs_epu8(low_end, hi)),
        _mm512_set1_epi32(-1));
  });
}

__mmask16 ValidLanes(const Job& job, int left) {
  const __m512i lane_index = _mm512_set_epi32(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
  return _mm512_cmplt_epi32_mask(lane_index, _mm512_set1_epi32(job.columns - left));
}

}  // namespace

int64_t FindFirstAvx512(const Job& job) {
  // The blocks of one band whose lanes may still hold a hit.
  constexpr int kMostBlocks = 256;
  __mmask16 open[kMostBlocks];
  const int blocks = (job.columns + kLanes - 1) / kLanes;
  const bool banded = job.band_min != nullptr && job.band_rows > 1 && blocks <= kMostBlocks;
  const int band_rows = banded ? job.band_rows : 1;
  for (int band = 0; band < job.rows; band += band_rows) {
    const int band_end = band + band_rows < job.rows ? band + band_rows : job.rows;
    if (banded) {
      for (int b = 0; b < blocks; ++b) {
        const int left = b * kLanes;
        open[b] = BandSurvivors(job, static_cast<int64_t>(band) * job.area_stride + left,
                                ValidLanes(job, left));
      }
    }
    for (int top = band; top < band_end; ++top) {
      const uint32_t* row = job.area + static_cast<int64_t>(top) * job.area_stride;
      for (int b = 0; b < blocks; ++b) {
        const int left = b * kLanes;
        const __mmask16 lanes = banded ? open[b] : ValidLanes(job, left);
        if (lanes == 0) continue;
        const __mmask16 hit = Hits(job, row + left, lanes);
        if (hit != 0) {
          return static_cast<int64_t>(top) * job.columns + left + __builtin_ctz(hit);
        }
      }
    }
  }
  return -1;
}

namespace {

// The mask of the lanes of 16 pixels from `bgr` (`pixels` of them, at most
// 16; the rest read as nothing) that lie within [lo, hi] in every channel.
__mmask16 Within16(const uint8_t* bgr, int pixels, __m512i lo, __m512i hi) {
  // Four pixels (twelve bytes) into each 128-bit lane, then each pixel into
  // four bytes with a zero top byte, as in `lo` and `hi`.
  const __m512i gather = _mm512_set_epi32(15, 11, 10, 9, 15, 8, 7, 6, 15, 5, 4, 3, 15, 2, 1, 0);
  const __m512i spread =
      _mm512_set4_epi32(static_cast<int>(0x800B0A09), static_cast<int>(0x80080706),
                        static_cast<int>(0x80050403), static_cast<int>(0x80020100));
  const __mmask64 bytes =
      pixels >= 16 ? (__mmask64{1} << 48) - 1 : (__mmask64{1} << (3 * pixels)) - 1;
  const __m512i in = _mm512_maskz_loadu_epi8(bytes, bgr);
  // (The masked form with every lane set: GCC 12 warns of the undefined
  // register the unmasked one starts from.)
  const __m512i v = _mm512_shuffle_epi8(_mm512_maskz_permutexvar_epi32(0xFFFF, gather, in), spread);
  const __mmask16 lanes =
      pixels >= 16 ? __mmask16{0xFFFF} : static_cast<__mmask16>((1u << pixels) - 1);
  return _mm512_mask_cmpeq_epi32_mask(lanes, _mm512_max_epu8(_mm512_min_epu8(v, hi), lo), v);
}

}  // namespace

uint32_t WithinBitsAvx512(const uint8_t* bgr, int pixels, uint32_t low, uint32_t high) {
  const __m512i lo = _mm512_set1_epi32(static_cast<int>(low));
  const __m512i hi = _mm512_set1_epi32(static_cast<int>(high));
  uint32_t bits = Within16(bgr, pixels, lo, hi);
  if (pixels > 16) bits |= static_cast<uint32_t>(Within16(bgr + 48, pixels - 16, lo, hi)) << 16;
  return bits;
}

int64_t CountWithinAvx512(const uint8_t* bgr, int64_t pixels, uint32_t low, uint32_t high) {
  const __m512i lo = _mm512_set1_epi32(static_cast<int>(low));
  const __m512i hi = _mm512_set1_epi32(static_cast<int>(high));
  int64_t count = 0;
  for (int64_t x = 0; x < pixels; x += 16) {
    const int n = pixels - x < 16 ? static_cast<int>(pixels - x) : 16;
    count += __builtin_popcount(Within16(bgr + 3 * x, n, lo, hi));
  }
  return count;
}

void MinMaxPixelsAvx512(const uint32_t* a, const uint32_t* b, uint32_t* least, const uint32_t* c,
                        const uint32_t* d, uint32_t* greatest, size_t pixels) {
  size_t i = 0;
  if (a == c && b == d) {
    // Both from the same two rows (the first spans, made from the pixels):
    // each is loaded once.
    for (; i + 16 <= pixels; i += 16) {
      const __m512i x = _mm512_loadu_si512(a + i);
      const __m512i y = _mm512_loadu_si512(b + i);
      _mm512_storeu_si512(least + i, _mm512_min_epu8(x, y));
      _mm512_storeu_si512(greatest + i, _mm512_max_epu8(x, y));
    }
  }
  for (; i + 16 <= pixels; i += 16) {
    _mm512_storeu_si512(least + i,
                        _mm512_min_epu8(_mm512_loadu_si512(a + i), _mm512_loadu_si512(b + i)));
    _mm512_storeu_si512(greatest + i,
                        _mm512_max_epu8(_mm512_loadu_si512(c + i), _mm512_loadu_si512(d + i)));
  }
  // The last pixels under a mask, so that nothing past them is read or
  // written.
  if (i < pixels) {
    const __mmask16 rest = static_cast<__mmask16>((1u << (pixels - i)) - 1);
    const auto load = [i, rest](const uint32_t* p) {
      return _mm512_maskz_loadu_epi32(rest, p + i);
    };
    _mm512_mask_storeu_epi32(least + i, rest, _mm512_min_epu8(load(a), load(b)));
    _mm512_mask_storeu_epi32(greatest + i, rest, _mm512_max_epu8(load(c), load(d)));
  }
}

}  // namespace velmora::search_kernel

#endif
