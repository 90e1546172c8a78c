// The AVX2 form of the search loop: 32 candidate columns at once, a byte
// each. Built with -mavx2 and called only when the processor has it, so this
// file includes nothing but the intrinsics and the plain job record.
#include "imaging/search_kernel.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

namespace velmora::search_kernel {

namespace {

constexpr int kLanes = 32;

// 0xFF in the bytes of the lanes whose bit in `lanes` is clear.
__m256i ClosedLanes(uint32_t lanes) {
  // Byte i takes byte i / 8 of the mask (the shuffle stays within each half,
  // which both hold the whole mask) and keeps bit i % 8 of it.
  const __m256i spread = _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2,
                                          2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3);
  const __m256i bit = _mm256_set1_epi64x(static_cast<int64_t>(0x8040201008040201ull));
  const __m256i bytes = _mm256_shuffle_epi8(_mm256_set1_epi32(static_cast<int>(lanes)), spread);
  return _mm256_cmpeq_epi8(_mm256_and_si256(bytes, bit), _mm256_setzero_si256());
}

// Counts, per lane, the template pixels that `outside` (not zero where a
// lane's pixel is outside its range) rules out, and gives, as a bit mask, the
// lanes in `lanes` whose count stays within the allowance. The counts are
// bytes held at 255, and the allowance is at most 254, so a lane closed from
// the start (255) is never within it. A lane cannot exceed the allowance
// before allowance + 1 comparisons, so the first ones run unchecked; then
// every four comparisons the block is given up once every lane is over.
template <typename Outside>
uint32_t Survivors(const Job& job, uint32_t lanes, Outside outside) {
  const __m256i one = _mm256_set1_epi8(1);
  const __m256i most = _mm256_set1_epi8(static_cast<char>(job.allowance));
  const __m256i over_most = _mm256_set1_epi8(static_cast<char>(job.allowance + 1));
  __m256i mismatches = ClosedLanes(lanes);
  auto step = [&](int k) {
    mismatches = _mm256_adds_epu8(mismatches, _mm256_min_epu8(outside(k), one));
  };
  const int head = job.allowance + 1 < job.count ? job.allowance + 1 : job.count;
  int k = 0;
  for (; k < head; ++k) step(k);
  while (k < job.count) {
    const __m256i over = _mm256_cmpeq_epi8(_mm256_max_epu8(mismatches, over_most), mismatches);
    if (static_cast<uint32_t>(_mm256_movemask_epi8(over)) == 0xFFFFFFFFu) return 0;
    const int end = k + 4 < job.count ? k + 4 : job.count;
    for (; k < end; ++k) step(k);
  }
  const __m256i hit = _mm256_cmpeq_epi8(_mm256_min_epu8(mismatches, most), mismatches);
  return static_cast<uint32_t>(_mm256_movemask_epi8(hit));
}

// The template pixel's range of one channel, spread over a register.
__m256i Spread(const uint32_t* bounds, int k, size_t which) {
  return _mm256_set1_epi32(static_cast<int>(bounds[6 * static_cast<size_t>(k) + which]));
}

__m256i Load(const uint8_t* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

// The lanes of the block at `origin` that are hits.
uint32_t Hits(const Job& job, const uint8_t* origin, uint32_t lanes) {
  const size_t plane = static_cast<size_t>(job.plane);
  return Survivors(job, lanes, [&](int k) {
    const uint8_t* at = origin + job.offsets[k];
    __m256i outside = _mm256_setzero_si256();
#pragma GCC unroll 3
    for (size_t channel = 0; channel < 3; ++channel) {
      const __m256i a = Load(at + channel * plane);
      const __m256i lo = Spread(job.bounds, k, 2 * channel);
      const __m256i hi = Spread(job.bounds, k, 2 * channel + 1);
      outside = _mm256_or_si256(outside,
                                _mm256_or_si256(_mm256_subs_epu8(lo, a), _mm256_subs_epu8(a, hi)));
    }
    return outside;
  });
}

// The lanes of the block at `at` (an index into the area) that may hold a
// hit in one of the band's rows: a template pixel whose range lies wholly
// above or below the span of a channel over the band mismatches in every row.
uint32_t BandSurvivors(const Job& job, int64_t at, uint32_t lanes) {
  const size_t plane = static_cast<size_t>(job.plane);
  return Survivors(job, lanes, [&](int k) {
    const uint8_t* least = job.band_min + at + job.offsets[k];
    const uint8_t* greatest = job.band_max + at + job.offsets[k];
    __m256i outside = _mm256_setzero_si256();
#pragma GCC unroll 3
    for (size_t channel = 0; channel < 3; ++channel) {
      const __m256i low_end = Load(least + channel * plane);
      const __m256i high_end = Load(greatest + channel * plane);
      const __m256i lo = Spread(job.bounds, k, 2 * channel);
      const __m256i hi = Spread(job.bounds, k, 2 * channel + 1);
      outside = _mm256_or_si256(
          outside, _mm256_or_si256(_mm256_subs_epu8(lo, high_end), _mm256_subs_epu8(low_end, hi)));
    }
    return outside;
  });
}

// Lanes past the last candidate column are closed from the start.
uint32_t ValidLanes(const Job& job, int left) {
  const int valid = job.columns - left;
  return valid >= kLanes ? 0xFFFFFFFFu : (1u << valid) - 1;
}

// For SplitRowAvx2: per channel and per 16-byte piece of 16 pixels, where
// each byte of the channel's 16 bytes comes from (-1: not this piece).
struct SplitMasks {
  int8_t from[3][3][16];
};

constexpr SplitMasks MakeSplitMasks() {
  SplitMasks masks{};
  for (int channel = 0; channel < 3; ++channel) {
    for (int piece = 0; piece < 3; ++piece) {
      for (int x = 0; x < 16; ++x) {
        const int byte = 3 * x + channel;
        masks.from[channel][piece][x] = static_cast<int8_t>(byte / 16 == piece ? byte % 16 : -1);
      }
    }
  }
  return masks;
}

constexpr SplitMasks kSplitMasks = MakeSplitMasks();

}  // namespace

int64_t FindFirstAvx2(const Job& job) {
  // The blocks of one band whose lanes may still hold a hit.
  constexpr int kMostBlocks = 128;
  uint32_t open[kMostBlocks];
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
        const uint32_t lanes = banded ? open[b] : ValidLanes(job, left);
        if (lanes == 0) continue;
        const uint32_t hit = Hits(job, row + left, lanes);
        if (hit != 0) {
          return static_cast<int64_t>(top) * job.columns + left + __builtin_ctz(hit);
        }
      }
    }
  }
  return -1;
}

void MinMaxBytesAvx2(const uint8_t* a, const uint8_t* b, uint8_t* least, const uint8_t* c,
                     const uint8_t* d, uint8_t* greatest, size_t bytes) {
  size_t i = 0;
  for (; i + 32 <= bytes; i += 32) {
    const __m256i low = _mm256_min_epu8(Load(a + i), Load(b + i));
    const __m256i high = _mm256_max_epu8(Load(c + i), Load(d + i));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(least + i), low);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(greatest + i), high);
  }
  for (; i < bytes; ++i) {
    const uint8_t low = a[i] < b[i] ? a[i] : b[i];
    const uint8_t high = c[i] > d[i] ? c[i] : d[i];
    least[i] = low;
    greatest[i] = high;
  }
}

void SplitRowAvx2(const uint8_t* bgr, uint8_t* blue, size_t plane, int pixels) {
  // Sixteen pixels from three 16-byte pieces: each channel's 16 bytes are
  // gathered from each piece by a shuffle (index -1 gives a zero) and joined.
  __m128i masks[3][3];
  for (int channel = 0; channel < 3; ++channel) {
    for (int piece = 0; piece < 3; ++piece) {
      masks[channel][piece] =
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(kSplitMasks.from[channel][piece]));
    }
  }
  int x = 0;
  for (; x + 16 <= pixels; x += 16) {
    const uint8_t* in = bgr + 3 * static_cast<size_t>(x);
    const __m128i pieces[3] = {_mm_loadu_si128(reinterpret_cast<const __m128i*>(in)),
                               _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16)),
                               _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 32))};
#pragma GCC unroll 3
    for (size_t channel = 0; channel < 3; ++channel) {
      const __m128i out = _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(pieces[0], masks[channel][0]),
                                                    _mm_shuffle_epi8(pieces[1], masks[channel][1])),
                                       _mm_shuffle_epi8(pieces[2], masks[channel][2]));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(blue + channel * plane + x), out);
    }
  }
  for (; x < pixels; ++x) {
    const uint8_t* p = bgr + 3 * static_cast<size_t>(x);
    blue[x] = p[0];
    blue[plane + x] = p[1];
    blue[2 * plane + x] = p[2];
  }
}

}  // namespace velmora::search_kernel

#endif
