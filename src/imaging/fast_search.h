// The template search behind matching.h, on 32-bit pixels. The answer is the
// one the straightforward scan gives (candidates in raster order, the first
// whose mismatches stay within the allowance); only the work differs: each
// candidate's pixels are compared in a spread order so that a wrong place is
// seen to be wrong early, several candidates of a row are compared at once in
// vector registers, and a candidate is dropped as soon as its mismatches
// exceed the allowance. Which pixels are compared first cannot change an
// answer: a candidate is a hit exactly when its total of mismatches is
// within the allowance, and the total does not depend on the order.
//
// Thread-safety: may be called from any thread (the scratch memory is per
// thread).
// Failure behaviour: an empty area or template, or a template larger than
// the area, is "not found"; nothing throws.
#pragma once

#include <cstdint>

#include "imaging/image.h"
#include "imaging/packed_picture.h"
#include "util/geometry.h"

namespace velmora {

enum class SearchKernel {
  kBest,    // the widest form this processor runs
  kScalar,  // one candidate at a time, no vector instructions
  kSse2,    // four candidates at once
  kAvx2,    // eight candidates at once (kSse2 without AVX2)
  kAvx512,  // sixteen candidates at once (kAvx2 without AVX-512)
};

// The first candidate (left, top) in raster order at which at most
// `allowance` of the template's pixels differ from the area by more than
// `tolerance` in some channel. A negative allowance accepts nothing. With
// `candidates`, only the candidates (left, top) inside that inclusive
// rectangle are looked at, still in raster order.
bool FindTemplateInPacked(const PackedPicture& area, const Image& templ, int tolerance,
                          int64_t allowance, Point* left_top,
                          SearchKernel kernel = SearchKernel::kBest,
                          const Rect* candidates = nullptr);

// A template made ready for the searches of areas of one stride at one
// tolerance. The search keeps the last templates it was asked for (per
// thread) and recognises them by their pixels, so a picture changed since is
// never taken for the old one.
struct PreparedTemplate;

// The kept template for these pixels, tolerance and area stride, made ready
// now when it is not kept. Valid until the next call on this thread.
const PreparedTemplate& PrepareTemplate(const Image& templ, int tolerance, int stride);
// A number of the prepared template: the same for two preparations only when
// both stand for the same pixels, size, tolerance and stride.
uint64_t PreparedSerial(const PreparedTemplate& prepared);
// FindTemplateInPacked with a prepared template; the area's stride must be
// the one it was prepared for.
bool FindPreparedInPacked(const PackedPicture& area, const PreparedTemplate& prepared,
                          int64_t allowance, Point* left_top,
                          SearchKernel kernel = SearchKernel::kBest,
                          const Rect* candidates = nullptr);

}  // namespace velmora
