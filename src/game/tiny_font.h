// A 3 x 5 pixel bitmap font for labels drawn into pictures: digits, capital
// letters and a few signs. Other characters are drawn as blanks.
// Thread-safety: constant data; the drawing writes only the given picture.
#pragma once

#include <string_view>

#include "imaging/image.h"

namespace velmora {

inline constexpr int kGlyphWidth = 3;
inline constexpr int kGlyphHeight = 5;
// Advance from one character to the next.
inline constexpr int kGlyphPitch = kGlyphWidth + 1;

// Width in pixels of `text` drawn with DrawText (no trailing gap).
int TextWidth(std::string_view text);

// Draws `text` with its top-left corner at (x, y), clipped to the picture.
// Lower-case letters are drawn as capitals.
void DrawText(Image& picture, int x, int y, std::string_view text, ColorRef colour);

}  // namespace velmora
