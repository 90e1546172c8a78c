// The inner loop of the template searches, in one form per instruction set,
// over plain arrays so that the forms built for wider vector units share no
// inline code with the rest of the program; with it, the other pixel loops
// that need those units (packing, band bounds, the colour test).
//
// Thread-safety: pure functions of the job.
// Failure behaviour: none; the caller hands in a valid job (see below).
#pragma once

#include <cstddef>
#include <cstdint>

namespace velmora::search_kernel {

// One search. Pixels are 32-bit blue, green, red, zero (PackedPicture).
// Position (left, top) is a hit when at most `allowance` of the template's
// pixels fall outside [low, high] in some channel at the area pixel
// `origin + offsets[i]`, origin being top * area_stride + left.
struct Job {
  const uint32_t* area = nullptr;
  int area_stride = 0;  // pixels; at least the area's width + 15
  int columns = 0;      // candidate lefts: 0 .. columns - 1
  int rows = 0;         // candidate tops: 0 .. rows - 1
  // The template's pixels in the order they are compared.
  const int32_t* offsets = nullptr;
  const uint32_t* low = nullptr;   // per channel: colour - tolerance, held to 0
  const uint32_t* high = nullptr;  // per channel: colour + tolerance, held to 255
  int count = 0;                   // template pixels, > 0
  int allowance = 0;               // 0 .. count - 1
  // Optional (the forms that use it: AVX2, AVX-512): per channel the least
  // and the greatest value of each area pixel and of the band_rows - 1 pixels
  // below it (fewer at the bottom), with the origin and stride of `area`. A
  // template pixel whose colour range misses a channel's whole span there
  // mismatches at every candidate of the band_rows rows from that row, so one
  // pass over these rules out whole bands of candidates before they are
  // compared one by one.
  const uint32_t* band_min = nullptr;
  const uint32_t* band_max = nullptr;
  int band_rows = 0;  // a power of two, or 0 for none
};

// The first hit in raster order as top * columns + left, or -1.
int64_t FindFirstScalar(const Job& job);
#if defined(__x86_64__) || defined(__i386__)
int64_t FindFirstSse2(const Job& job);
int64_t FindFirstAvx2(const Job& job);
// Three-byte pixels (blue, green, red) into four-byte ones with a zero top
// byte; the AVX2 form reads no byte beyond the `pixels` pixels.
void WidenRowAvx2(const uint8_t* bgr, uint32_t* out, int pixels);
// Bit x set when pixel x of the `pixels` (at most 32) three-byte pixels
// (blue, green, red) from `bgr` lies within [low, high] in every channel,
// `low` and `high` packed as blue, green, red, zero; reads no byte beyond the
// `readable` pixels from `bgr` (at least `pixels`).
uint32_t WithinBitsAvx2(const uint8_t* bgr, int pixels, int64_t readable, uint32_t low,
                        uint32_t high);
// How many of the `pixels` pixels from `bgr` lie within [low, high] in every
// channel, as above.
int64_t CountWithinAvx2(const uint8_t* bgr, int64_t pixels, uint32_t low, uint32_t high);
int64_t FindFirstAvx512(const Job& job);
// WithinBitsAvx2 and CountWithinAvx2, sixteen pixels at a time; read no byte
// beyond the `pixels` pixels.
uint32_t WithinBitsAvx512(const uint8_t* bgr, int pixels, uint32_t low, uint32_t high);
int64_t CountWithinAvx512(const uint8_t* bgr, int64_t pixels, uint32_t low, uint32_t high);
// Per byte, least[i] = min(a[i], b[i]) and greatest[i] = max(c[i], d[i]),
// over `pixels` pixels; an output may be the same array as its inputs.
void MinMaxPixelsSse2(const uint32_t* a, const uint32_t* b, uint32_t* least, const uint32_t* c,
                      const uint32_t* d, uint32_t* greatest, size_t pixels);
void MinMaxPixelsAvx2(const uint32_t* a, const uint32_t* b, uint32_t* least, const uint32_t* c,
                      const uint32_t* d, uint32_t* greatest, size_t pixels);
void MinMaxPixelsAvx512(const uint32_t* a, const uint32_t* b, uint32_t* least, const uint32_t* c,
                        const uint32_t* d, uint32_t* greatest, size_t pixels);
// Whether this processor (and its operating system) runs the forms above.
bool HasAvx2();
bool HasAvx512();
#endif

}  // namespace velmora::search_kernel
