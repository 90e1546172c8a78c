// The AVX-512 form of the search loop: sixteen candidate columns at once.
// Built with -mavx512f -mavx512bw and called only when the processor has
// both, so this file includes nothing but the intrinsics and the plain job
// record.
#include "imaging/search_kernel.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

namespace velmora::search_kernel {

int64_t FindFirstAvx512(const Job& job) {
  constexpr int kLanes = 16;
  constexpr int kHopeless = -(1 << 30);
  const __m512i zero = _mm512_setzero_si512();
  const __m512i minus_one = _mm512_set1_epi32(-1);
  const __m512i lane_index = _mm512_set_epi32(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
  const int head = job.allowance + 1 < job.count ? job.allowance + 1 : job.count;
  for (int top = 0; top < job.rows; ++top) {
    const uint32_t* row = job.area + static_cast<int64_t>(top) * job.area_stride;
    for (int left = 0; left < job.columns; left += kLanes) {
      const uint32_t* origin = row + left;
      // Lanes past the last candidate column start as rejected.
      const __mmask16 valid =
          _mm512_cmplt_epi32_mask(lane_index, _mm512_set1_epi32(job.columns - left));
      __m512i matches = _mm512_mask_mov_epi32(_mm512_set1_epi32(kHopeless), valid, zero);
      auto step = [&](int k) {
        const __m512i a = _mm512_loadu_si512(origin + job.offsets[k]);
        const __m512i lo = _mm512_set1_epi32(static_cast<int>(job.low[k]));
        const __m512i hi = _mm512_set1_epi32(static_cast<int>(job.high[k]));
        const __m512i outside = _mm512_or_si512(_mm512_subs_epu8(lo, a), _mm512_subs_epu8(a, hi));
        const __mmask16 match = _mm512_cmpeq_epi32_mask(outside, zero);
        matches = _mm512_mask_sub_epi32(matches, match, matches, minus_one);
      };
      int k = 0;
      for (; k < head; ++k) step(k);
      bool rejected = false;
      while (k < job.count) {
        const __mmask16 over =
            _mm512_cmplt_epi32_mask(matches, _mm512_set1_epi32(k - job.allowance));
        if (over == 0xFFFF) {
          rejected = true;
          break;
        }
        const int end = k + 4 < job.count ? k + 4 : job.count;
        for (; k < end; ++k) step(k);
      }
      if (rejected) continue;
      const __mmask16 hit =
          _mm512_cmpgt_epi32_mask(matches, _mm512_set1_epi32(job.count - job.allowance - 1));
      if (hit != 0) {
        return static_cast<int64_t>(top) * job.columns + left + __builtin_ctz(hit);
      }
    }
  }
  return -1;
}

}  // namespace velmora::search_kernel

#endif
