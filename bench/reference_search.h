// The straightforward template search, kept as the measure of the fast one:
// candidates in raster order (top row first, then leftmost), at each the
// template's pixels row by row from the top, each row from the left, the
// candidate dropped when its mismatches exceed the allowance. The benchmarks
// time it and the equivalence test holds the program's search to its
// answers.
//
// Thread-safety: pure functions.
// Failure behaviour: an empty area or template, or a template larger than the
// area, is "not found".
#pragma once

#include <cstdint>

#include "imaging/image.h"
#include "util/geometry.h"

namespace velmora::reference {

// The first candidate at which at most `allowance` pixels differ by more than
// `tolerance` in some channel; `found` is its centre (left + w / 2,
// top + h / 2), written only when found.
bool FindTemplate(const Image& area, const Image& templ, int tolerance, int64_t allowance,
                  Point* found);

// percent % of w x h in single precision, truncated; -1 (nothing accepted)
// for percentages below zero and w x h for those of 100 or more.
int64_t LooseAllowance(int percent, int w, int h);

}  // namespace velmora::reference
