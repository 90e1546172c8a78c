// The portable and the SSE2 forms of the search loop. The AVX2 and AVX-512
// forms are in files of their own, built for those instruction sets alone.
#include "imaging/search_kernel.h"

#if defined(__x86_64__) || defined(__i386__)
#include <emmintrin.h>
#endif

namespace velmora::search_kernel {

int64_t FindFirstScalar(const Job& job) {
  for (int top = 0; top < job.rows; ++top) {
    for (int left = 0; left < job.columns; ++left) {
      const uint32_t* origin = job.area + static_cast<int64_t>(top) * job.area_stride + left;
      int mismatches = 0;
      int k = 0;
      for (; k < job.count; ++k) {
        const uint32_t a = origin[job.offsets[k]];
        const uint32_t lo = job.low[k];
        const uint32_t hi = job.high[k];
        bool outside = false;
        for (int shift = 0; shift < 24; shift += 8) {
          const uint32_t c = (a >> shift) & 0xFF;
          if (c < ((lo >> shift) & 0xFF) || c > ((hi >> shift) & 0xFF)) outside = true;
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
  constexpr int kLanes = 4;
  // A lane past the last candidate column starts so far below any goal that
  // it counts as rejected from the start.
  constexpr int kHopeless = -(1 << 30);
  const __m128i zero = _mm_setzero_si128();
  const int head = job.allowance + 1 < job.count ? job.allowance + 1 : job.count;
  for (int top = 0; top < job.rows; ++top) {
    const uint32_t* row = job.area + static_cast<int64_t>(top) * job.area_stride;
    for (int left = 0; left < job.columns; left += kLanes) {
      const uint32_t* origin = row + left;
      const int valid = job.columns - left;
      __m128i matches = _mm_set_epi32(valid > 3 ? 0 : kHopeless, valid > 2 ? 0 : kHopeless,
                                      valid > 1 ? 0 : kHopeless, 0);
      auto step = [&](int k) {
        const __m128i a =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(origin + job.offsets[k]));
        const __m128i lo = _mm_set1_epi32(static_cast<int>(job.low[k]));
        const __m128i hi = _mm_set1_epi32(static_cast<int>(job.high[k]));
        const __m128i outside = _mm_or_si128(_mm_subs_epu8(lo, a), _mm_subs_epu8(a, hi));
        matches = _mm_sub_epi32(matches, _mm_cmpeq_epi32(outside, zero));
      };
      // No lane can exceed the allowance before allowance + 1 comparisons.
      int k = 0;
      for (; k < head; ++k) step(k);
      bool rejected = false;
      while (k < job.count) {
        // After k comparisons a lane is over the allowance when its matches
        // are fewer than k - allowance.
        const __m128i over = _mm_cmplt_epi32(matches, _mm_set1_epi32(k - job.allowance));
        if (_mm_movemask_ps(_mm_castsi128_ps(over)) == 0xF) {
          rejected = true;
          break;
        }
        const int end = k + 4 < job.count ? k + 4 : job.count;
        for (; k < end; ++k) step(k);
      }
      if (rejected) continue;
      const __m128i hit = _mm_cmpgt_epi32(matches, _mm_set1_epi32(job.count - job.allowance - 1));
      const int mask = _mm_movemask_ps(_mm_castsi128_ps(hit));
      if (mask != 0) {
        return static_cast<int64_t>(top) * job.columns + left + __builtin_ctz(mask);
      }
    }
  }
  return -1;
}

void MinMaxPixelsSse2(const uint32_t* a, const uint32_t* b, uint32_t* least, const uint32_t* c,
                      const uint32_t* d, uint32_t* greatest, size_t pixels) {
  size_t i = 0;
  for (; i + 4 <= pixels; i += 4) {
    const auto load = [i](const uint32_t* p) {
      return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    };
    const __m128i low = _mm_min_epu8(load(a), load(b));
    const __m128i high = _mm_max_epu8(load(c), load(d));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(least + i), low);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(greatest + i), high);
  }
  for (; i < pixels; ++i) {
    const auto load = [i](const uint32_t* p) { return _mm_cvtsi32_si128(static_cast<int>(p[i])); };
    const __m128i low = _mm_min_epu8(load(a), load(b));
    const __m128i high = _mm_max_epu8(load(c), load(d));
    least[i] = static_cast<uint32_t>(_mm_cvtsi128_si32(low));
    greatest[i] = static_cast<uint32_t>(_mm_cvtsi128_si32(high));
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
