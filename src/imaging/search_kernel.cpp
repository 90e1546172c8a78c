// The portable and the SSE2 forms of the search loop. The AVX2 and AVX-512
// forms are in files of their own, built for those instruction sets alone.
#include "imaging/search_kernel.h"

#if defined(__x86_64__) || defined(__i386__)
#include <emmintrin.h>
#endif

namespace velmora::search_kernel {

int64_t FindFirstScalar(const Job& job) {
  const size_t plane = static_cast<size_t>(job.plane);
  for (int top = 0; top < job.rows; ++top) {
    for (int left = 0; left < job.columns; ++left) {
      const uint8_t* origin = job.area + static_cast<int64_t>(top) * job.area_stride + left;
      int mismatches = 0;
      int k = 0;
      for (; k < job.count; ++k) {
        const uint8_t* at = origin + job.offsets[k];
        const uint32_t* bounds = job.bounds + 6 * static_cast<size_t>(k);
        bool outside = false;
#pragma GCC unroll 3
        for (size_t channel = 0; channel < 3; ++channel) {
          const uint32_t c = at[channel * plane];
          if (c < (bounds[2 * channel] & 0xFF) || c > (bounds[2 * channel + 1] & 0xFF)) {
            outside = true;
          }
        }
        if (outside && ++mismatches > job.allowance) break;
      }
      if (k == job.count) return static_cast<int64_t>(top) * job.columns + left;
    }
  }
  return -1;
}

#if defined(__x86_64__) || defined(__i386__)

int64_t FindFirstSse2(const Job& job) {
  constexpr int kLanes = 16;
  const __m128i zero = _mm_setzero_si128();
  const __m128i one = _mm_set1_epi8(1);
  const __m128i lane_index = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  // Mismatches are counted a byte per lane, held at 255; the allowance is at
  // most 254, so a lane at 255 (closed from the start) is never a hit.
  const __m128i most = _mm_set1_epi8(static_cast<char>(job.allowance));
  const __m128i over_most = _mm_set1_epi8(static_cast<char>(job.allowance + 1));
  const size_t plane = static_cast<size_t>(job.plane);
  const int head = job.allowance + 1 < job.count ? job.allowance + 1 : job.count;
  for (int top = 0; top < job.rows; ++top) {
    const uint8_t* row = job.area + static_cast<int64_t>(top) * job.area_stride;
    for (int left = 0; left < job.columns; left += kLanes) {
      const uint8_t* origin = row + left;
      const int valid = job.columns - left < kLanes ? job.columns - left : kLanes;
      // Lanes past the last candidate column start over the allowance.
      __m128i mismatches =
          _mm_cmpeq_epi8(_mm_cmplt_epi8(lane_index, _mm_set1_epi8(static_cast<char>(valid))), zero);
      auto step = [&](int k) {
        const uint8_t* at = origin + job.offsets[k];
        const uint32_t* bounds = job.bounds + 6 * static_cast<size_t>(k);
        __m128i outside = zero;
#pragma GCC unroll 3
        for (size_t channel = 0; channel < 3; ++channel) {
          const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + channel * plane));
          const __m128i lo = _mm_set1_epi32(static_cast<int>(bounds[2 * channel]));
          const __m128i hi = _mm_set1_epi32(static_cast<int>(bounds[2 * channel + 1]));
          outside = _mm_or_si128(outside, _mm_or_si128(_mm_subs_epu8(lo, a), _mm_subs_epu8(a, hi)));
        }
        mismatches = _mm_adds_epu8(mismatches, _mm_min_epu8(outside, one));
      };
      // No lane can exceed the allowance before allowance + 1 comparisons.
      int k = 0;
      for (; k < head; ++k) step(k);
      bool rejected = false;
      while (k < job.count) {
        const __m128i over = _mm_cmpeq_epi8(_mm_max_epu8(mismatches, over_most), mismatches);
        if (_mm_movemask_epi8(over) == 0xFFFF) {
          rejected = true;
          break;
        }
        const int end = k + 4 < job.count ? k + 4 : job.count;
        for (; k < end; ++k) step(k);
      }
      if (rejected) continue;
      const __m128i hit = _mm_cmpeq_epi8(_mm_min_epu8(mismatches, most), mismatches);
      const int mask = _mm_movemask_epi8(hit);
      if (mask != 0) {
        return static_cast<int64_t>(top) * job.columns + left + __builtin_ctz(mask);
      }
    }
  }
  return -1;
}

void MinMaxBytesSse2(const uint8_t* a, const uint8_t* b, uint8_t* least, const uint8_t* c,
                     const uint8_t* d, uint8_t* greatest, size_t bytes) {
  size_t i = 0;
  for (; i + 16 <= bytes; i += 16) {
    const auto load = [i](const uint8_t* p) {
      return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    };
    const __m128i low = _mm_min_epu8(load(a), load(b));
    const __m128i high = _mm_max_epu8(load(c), load(d));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(least + i), low);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(greatest + i), high);
  }
  for (; i < bytes; ++i) {
    const uint8_t low = a[i] < b[i] ? a[i] : b[i];
    const uint8_t high = c[i] > d[i] ? c[i] : d[i];
    least[i] = low;
    greatest[i] = high;
  }
}

bool HasAvx2() {
  return __builtin_cpu_supports("avx2");
}

bool HasAvx512() {
  return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
}

#endif

}  // namespace velmora::search_kernel
