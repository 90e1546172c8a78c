// The AVX-512 form of the search loop: 64 candidate columns at once, a byte
// each. Built with -mavx512f -mavx512bw and called only when the processor
// has both, so this file includes nothing but the intrinsics and the plain
// job record.
#include "imaging/search_kernel.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

namespace velmora::search_kernel {
namespace {

constexpr int kLanes = 64;

// Counts, per lane, the template pixels that `outside` (a mask of the lanes
// whose pixel is outside its range) holds, and gives the lanes in
// `lanes` whose count stays within the allowance. The counts are bytes held
// at 255, and the allowance is at most 254, so a lane closed from the start
// (255) is never within it. A lane cannot exceed the allowance before
// allowance + 1 comparisons, so the first ones run unchecked; then every
// four comparisons the block is given up once every lane is over.
template <typename Outside>
__mmask64 Survivors(const Job& job, __mmask64 lanes, Outside outside) {
  const __m512i one = _mm512_set1_epi8(1);
  const __m512i most = _mm512_set1_epi8(static_cast<char>(job.allowance));
  __m512i mismatches = _mm512_mask_mov_epi8(_mm512_set1_epi8(-1), lanes, _mm512_setzero_si512());
  auto step = [&](int k) {
    mismatches = _mm512_mask_adds_epu8(mismatches, outside(k), mismatches, one);
  };
  const int head = job.allowance + 1 < job.count ? job.allowance + 1 : job.count;
  int k = 0;
  for (; k < head; ++k) step(k);
  while (k < job.count) {
    if (_mm512_cmpgt_epu8_mask(mismatches, most) == ~__mmask64{0}) return 0;
    const int end = k + 4 < job.count ? k + 4 : job.count;
    for (; k < end; ++k) step(k);
  }
  return _mm512_cmple_epu8_mask(mismatches, most);
}

// The template pixel's range of one channel, spread over a register.
__m512i Spread(const uint32_t* bounds, int k, size_t which) {
  return _mm512_set1_epi32(static_cast<int>(bounds[6 * static_cast<size_t>(k) + which]));
}

// The lanes where one channel of the template pixel is outside its range:
// low > a or high < a. The six tests of a pixel are independent of each
// other (not one taken under the mask of the one before), so that they run
// side by side instead of waiting for each other.
__mmask64 Outside(const uint32_t* bounds, int k, size_t channel, __m512i low_end,
                  __m512i high_end) {
  return _mm512_cmpgt_epu8_mask(Spread(bounds, k, 2 * channel), high_end) |
         _mm512_cmplt_epu8_mask(Spread(bounds, k, 2 * channel + 1), low_end);
}

// The lanes of the block at `origin` that are hits.
__mmask64 Hits(const Job& job, const uint8_t* origin, __mmask64 lanes) {
  const size_t plane = static_cast<size_t>(job.plane);
  return Survivors(job, lanes, [&](int k) {
    const uint8_t* at = origin + job.offsets[k];
    const __m512i blue = _mm512_loadu_si512(at);
    const __m512i green = _mm512_loadu_si512(at + plane);
    const __m512i red = _mm512_loadu_si512(at + 2 * plane);
    return Outside(job.bounds, k, 0, blue, blue) | Outside(job.bounds, k, 1, green, green) |
           Outside(job.bounds, k, 2, red, red);
  });
}

// The lanes of the block at `at` (an index into the area) that may hold a
// hit in one of the band's rows: a template pixel whose range lies wholly
// above or below the span of a channel over the band mismatches in every row.
__mmask64 BandSurvivors(const Job& job, int64_t at, __mmask64 lanes) {
  const size_t plane = static_cast<size_t>(job.plane);
  return Survivors(job, lanes, [&](int k) {
    const uint8_t* least = job.band_min + at + job.offsets[k];
    const uint8_t* greatest = job.band_max + at + job.offsets[k];
    __mmask64 outside = 0;
#pragma GCC unroll 3
    for (size_t channel = 0; channel < 3; ++channel) {
      outside |= Outside(job.bounds, k, channel, _mm512_loadu_si512(least + channel * plane),
                         _mm512_loadu_si512(greatest + channel * plane));
    }
    return outside;
  });
}

__mmask64 ValidLanes(const Job& job, int left) {
  const int valid = job.columns - left;
  return valid >= kLanes ? ~__mmask64{0} : (__mmask64{1} << valid) - 1;
}

}  // namespace

int64_t FindFirstAvx512(const Job& job) {
  // The blocks of one band whose lanes may still hold a hit.
  constexpr int kMostBlocks = 64;
  __mmask64 open[kMostBlocks];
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
      const uint8_t* row = job.area + static_cast<int64_t>(top) * job.area_stride;
      for (int b = 0; b < blocks; ++b) {
        const int left = b * kLanes;
        const __mmask64 lanes = banded ? open[b] : ValidLanes(job, left);
        if (lanes == 0) continue;
        const __mmask64 hit = Hits(job, row + left, lanes);
        if (hit != 0) {
          return static_cast<int64_t>(top) * job.columns + left + __builtin_ctzll(hit);
        }
      }
    }
  }
  return -1;
}

}  // namespace velmora::search_kernel

#endif
