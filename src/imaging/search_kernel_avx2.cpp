// The AVX2 form of the search loop: eight candidate columns at once. Built
// with -mavx2 and called only when the processor has it, so this file
// includes nothing but the intrinsics and the plain job record.
#include "imaging/search_kernel.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

namespace velmora::search_kernel {

int64_t FindFirstAvx2(const Job& job) {
  constexpr int kLanes = 8;
  constexpr int kHopeless = -(1 << 30);
  const __m256i zero = _mm256_setzero_si256();
  const __m256i lane_index = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  const int head = job.allowance + 1 < job.count ? job.allowance + 1 : job.count;
  for (int top = 0; top < job.rows; ++top) {
    const uint32_t* row = job.area + static_cast<int64_t>(top) * job.area_stride;
    for (int left = 0; left < job.columns; left += kLanes) {
      const uint32_t* origin = row + left;
      // Lanes past the last candidate column start as rejected.
      const __m256i past_end =
          _mm256_cmpgt_epi32(lane_index, _mm256_set1_epi32(job.columns - left - 1));
      __m256i matches = _mm256_and_si256(past_end, _mm256_set1_epi32(kHopeless));
      auto step = [&](int k) {
        const __m256i a =
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(origin + job.offsets[k]));
        const __m256i lo = _mm256_set1_epi32(static_cast<int>(job.low[k]));
        const __m256i hi = _mm256_set1_epi32(static_cast<int>(job.high[k]));
        const __m256i outside = _mm256_or_si256(_mm256_subs_epu8(lo, a), _mm256_subs_epu8(a, hi));
        matches = _mm256_sub_epi32(matches, _mm256_cmpeq_epi32(outside, zero));
      };
      int k = 0;
      for (; k < head; ++k) step(k);
      bool rejected = false;
      while (k < job.count) {
        const __m256i over = _mm256_cmpgt_epi32(_mm256_set1_epi32(k - job.allowance), matches);
        if (_mm256_movemask_ps(_mm256_castsi256_ps(over)) == 0xFF) {
          rejected = true;
          break;
        }
        const int end = k + 4 < job.count ? k + 4 : job.count;
        for (; k < end; ++k) step(k);
      }
      if (rejected) continue;
      const __m256i hit =
          _mm256_cmpgt_epi32(matches, _mm256_set1_epi32(job.count - job.allowance - 1));
      const int mask = _mm256_movemask_ps(_mm256_castsi256_ps(hit));
      if (mask != 0) {
        return static_cast<int64_t>(top) * job.columns + left + __builtin_ctz(mask);
      }
    }
  }
  return -1;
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

}  // namespace velmora::search_kernel

#endif
