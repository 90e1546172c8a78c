// The inner loop of the template searches, in one form per instruction set,
// over plain arrays so that the forms built for wider vector units share no
// inline code with the rest of the program.
//
// Thread-safety: pure functions of the job.
// Failure behaviour: none; the caller hands in a valid job (see below).
#pragma once

#include <cstddef>
#include <cstdint>

namespace velmora::search_kernel {

// The most mismatches the vector forms count (one byte per candidate, held
// at 255); a search that allows more runs the portable form.
constexpr int kMostVectorAllowance = 254;

// One search, over PackedPicture's layout: each row three planes of bytes
// (blue, green, red), `plane` bytes apart. Position (left, top) is a hit when
// at most `allowance` of the template's pixels fall outside [low, high] in
// some channel at the area byte `origin + offsets[i]` of each plane, origin
// being top * area_stride + left.
struct Job {
  const uint8_t* area = nullptr;
  int area_stride = 0;  // bytes from one row to the next
  int plane = 0;        // bytes from one plane to the next; at least the width + 63
  int columns = 0;      // candidate lefts: 0 .. columns - 1
  int rows = 0;         // candidate tops: 0 .. rows - 1
  // The template's pixels in the order they are compared.
  const int32_t* offsets = nullptr;
  // Per pixel six words: low and high of blue, of green, of red (low the
  // colour - tolerance held to 0, high the colour + tolerance held to 255),
  // each byte repeated four times, so that one word spreads over a register.
  const uint32_t* bounds = nullptr;
  int count = 0;      // template pixels, > 0
  int allowance = 0;  // 0 .. count - 1; at most kMostVectorAllowance but for the portable form
  // Optional (the forms that use it: AVX2, AVX-512): per channel the least
  // and the greatest value of each area byte and of the band_rows - 1 bytes
  // below it (fewer at the bottom), with the origin and stride of `area`. A
  // template pixel whose colour range misses a channel's whole span there
  // mismatches at every candidate of the band_rows rows from that row, so one
  // pass over these rules out whole bands of candidates before they are
  // compared one by one.
  const uint8_t* band_min = nullptr;
  const uint8_t* band_max = nullptr;
  int band_rows = 0;  // a power of two, or 0 for none
};

// The first hit in raster order as top * columns + left, or -1.
int64_t FindFirstScalar(const Job& job);
#if defined(__x86_64__) || defined(__i386__)
int64_t FindFirstSse2(const Job& job);
int64_t FindFirstAvx2(const Job& job);
// Three-byte pixels (blue, green, red) into three planes of bytes, `plane`
// bytes apart from `blue` on; reads no byte beyond the `pixels` pixels.
void SplitRowAvx2(const uint8_t* bgr, uint8_t* blue, size_t plane, int pixels);
int64_t FindFirstAvx512(const Job& job);
// Per byte, least[i] = min(a[i], b[i]) and greatest[i] = max(c[i], d[i]),
// over `bytes` bytes; an output may be the same array as its inputs.
void MinMaxBytesSse2(const uint8_t* a, const uint8_t* b, uint8_t* least, const uint8_t* c,
                     const uint8_t* d, uint8_t* greatest, size_t bytes);
void MinMaxBytesAvx2(const uint8_t* a, const uint8_t* b, uint8_t* least, const uint8_t* c,
                     const uint8_t* d, uint8_t* greatest, size_t bytes);
// Whether this processor (and its operating system) runs the forms above.
bool HasAvx2();
bool HasAvx512();
#endif

}  // namespace velmora::search_kernel
