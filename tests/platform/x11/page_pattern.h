// The pattern that data/pattern_page.html draws, and a search for it in a
// capture.
//
// Thread-safety: pure functions.
#pragma once

#include <string>

#include "imaging/image.h"
#include "util/geometry.h"

namespace velmora::x11::testing {

inline constexpr int kPatternWidth = 64;
inline constexpr int kPatternHeight = 48;
// Where the page puts the pattern, in page (CSS) pixels.
inline constexpr Point kPatternOnPage{40, 40};

// Colour of pattern pixel (x, y), the same formula as the page's.
ColorRef PatternColor(int x, int y);

// The top-left corner of the first place where every pattern pixel matches
// exactly; false when there is none.
bool FindPattern(const Image& image, Point* at);

// The page file, absolute.
std::string PatternPagePath();

}  // namespace velmora::x11::testing
