// The painter's own 5 x 7 pixel font for the lettering of buttons and titles:
// capital letters, digits, space and the signs ! . : - / > < ? + '.
// Other characters are drawn as a filled box, so a missing glyph is seen.
#pragma once

#include <string_view>

#include "imaging/image.h"

namespace velmora::painter {

struct TextStyle {
  int scale_x = 1;    // each glyph column becomes scale_x pixels wide
  int scale_y = 1;    // each glyph row becomes scale_y pixels high
  bool bold = false;  // every stroke one more column wide (glyphs 6 columns)
  int spacing = 1;    // pixels between glyphs
};

int TextWidth(std::string_view text, const TextStyle& style);
int TextHeight(const TextStyle& style);
// Draws the text with its top-left corner at (x, y).
void DrawText(Image& image, int x, int y, std::string_view text, ColorRef color,
              const TextStyle& style);
// Draws the text centred in the box (x, y, w, h); odd leftovers go right and down.
void DrawTextCentred(Image& image, int x, int y, int w, int h, std::string_view text,
                     ColorRef color, const TextStyle& style);

}  // namespace velmora::painter
