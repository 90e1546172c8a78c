#include "painter/pixel_font.h"

#include <array>

namespace velmora::painter {
namespace {

struct Glyph {
  char ch;
  std::array<const char*, 7> rows;
};

// '#' is ink. Kept as pictures so that a wrong stroke is easy to spot.
constexpr Glyph kGlyphs[] = {
    {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
    {'C', {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "}},
    {'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
    {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
    {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
    {'G', {" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"}},
    {'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'I', {" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'J', {"  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "}},
    {'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
    {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
    {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
    {'N', {"#   #", "#   #", "##  #", "# # #", "#  ##", "#   #", "#   #"}},
    {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
    {'Q', {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"}},
    {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
    {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
    {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'V', {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
    {'W', {"#   #", "#   #", "#   #", "# # #", "# # #", "# # #", " # # "}},
    {'X', {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"}},
    {'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'Z', {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}},
    {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
    {'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
    {'3', {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "}},
    {'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
    {'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
    {'6', {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "}},
    {'7', {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "}},
    {'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
    {'9', {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "}},
    {'!', {"  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "     ", "  #  "}},
    {'.', {"     ", "     ", "     ", "     ", "     ", " ##  ", " ##  "}},
    {':', {"     ", " ##  ", " ##  ", "     ", " ##  ", " ##  ", "     "}},
    {'-', {"     ", "     ", "     ", "#####", "     ", "     ", "     "}},
    {'/', {"    #", "    #", "   # ", "  #  ", " #   ", "#    ", "#    "}},
    {'>', {"#    ", " #   ", "  #  ", "   # ", "  #  ", " #   ", "#    "}},
    {'<', {"    #", "   # ", "  #  ", " #   ", "  #  ", "   # ", "    #"}},
    {'?', {" ### ", "#   #", "    #", "   # ", "  #  ", "     ", "  #  "}},
    {'+', {"     ", "  #  ", "  #  ", "#####", "  #  ", "  #  ", "     "}},
    {'\'', {"  #  ", "  #  ", " #   ", "     ", "     ", "     ", "     "}},
};

constexpr Glyph kMissing = {'\0', {"#####", "#####", "#####", "#####", "#####", "#####", "#####"}};

const Glyph& GlyphFor(char ch) {
  for (const Glyph& g : kGlyphs) {
    if (g.ch == ch) return g;
  }
  return kMissing;
}

int GlyphColumns(const TextStyle& style) {
  return 5 + (style.bold ? 1 : 0);
}

// A space is narrower than a glyph so that words stay together.
int Advance(char ch, const TextStyle& style) {
  const int columns = ch == ' ' ? 3 : GlyphColumns(style);
  return columns * style.scale_x + style.spacing;
}

}  // namespace

int TextWidth(std::string_view text, const TextStyle& style) {
  if (text.empty()) return 0;
  int width = 0;
  for (char ch : text) width += Advance(ch, style);
  return width - style.spacing;
}

int TextHeight(const TextStyle& style) {
  return 7 * style.scale_y;
}

void DrawText(Image& image, int x, int y, std::string_view text, ColorRef color,
              const TextStyle& style) {
  for (char ch : text) {
    if (ch != ' ') {
      const Glyph& glyph = GlyphFor(ch);
      for (int row = 0; row < 7; ++row) {
        for (int col = 0; col < GlyphColumns(style); ++col) {
          const bool ink = (col < 5 && glyph.rows[row][col] == '#') ||
                           (style.bold && col > 0 && glyph.rows[row][col - 1] == '#');
          if (!ink) continue;
          for (int sy = 0; sy < style.scale_y; ++sy) {
            for (int sx = 0; sx < style.scale_x; ++sx) {
              image.SetPixel(x + col * style.scale_x + sx, y + row * style.scale_y + sy, color);
            }
          }
        }
      }
    }
    x += Advance(ch, style);
  }
}

void DrawTextCentred(Image& image, int x, int y, int w, int h, std::string_view text,
                     ColorRef color, const TextStyle& style) {
  const int left = x + (w - TextWidth(text, style) + 1) / 2;
  const int top = y + (h - TextHeight(style) + 1) / 2;
  DrawText(image, left, top, text, color, style);
}

}  // namespace velmora::painter
