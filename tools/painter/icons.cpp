#include "painter/icons.h"

#include <algorithm>
#include <cmath>

#include "painter/canvas.h"
#include "painter/palette.h"

namespace velmora::painter {

namespace {

// The application icon is designed on a 32-pixel grid; at other sizes each
// shape is painted again at its scaled place, so that no size is a blurred
// copy of another. At 32 pixels the scale is 1 and every edge falls where
// the grid puts it.
class IconGrid {
 public:
  explicit IconGrid(int size) : scale_(size / 32.0) {}

  int At(double v) const { return static_cast<int>(std::lround(v * scale_)); }
  double Exact(double v) const { return v * scale_; }
  // A grid rectangle, kept at least one pixel wide and high.
  void Rect(Image& icon, int x, int y, int w, int h, ColorRef color) const {
    const int x0 = At(x);
    const int y0 = At(y);
    FillRect(icon, x0, y0, std::max(1, At(x + w) - x0), std::max(1, At(y + h) - y0), color);
  }
  void CutRect(Image& icon, int x, int y, int w, int h, int cut, ColorRef color) const {
    const int x0 = At(x);
    const int y0 = At(y);
    FillCutRect(icon, x0, y0, At(x + w) - x0, At(y + h) - y0, std::max(1, At(cut)), color);
  }
  // A line as thick as one grid pixel.
  void Line(Image& icon, int x0, int y0, int x1, int y1, ColorRef color) const {
    const int thickness = std::max(1, At(1));
    for (int i = 0; i < thickness; ++i) {
      for (int j = 0; j < thickness; ++j) {
        DrawLine(icon, At(x0) + i, At(y0) + j, At(x1) + i, At(y1) + j, color);
      }
    }
  }

 private:
  double scale_;
};

}  // namespace

Image PaintAppIcon(int size) {
  const IconGrid grid(size);
  Image icon(size, size, kIconClear);
  grid.CutRect(icon, 0, 0, 32, 32, 6, kSkinButton);
  grid.CutRect(icon, 1, 1, 30, 30, 5, kSkinButtonHover);
  // Three layers of cake, chocolate between them, icing and a cherry on top.
  grid.Rect(icon, 6, 13, 20, 13, kFlavours[3]);
  grid.Rect(icon, 6, 17, 20, 2, kChocolate);
  grid.Rect(icon, 6, 22, 20, 2, kChocolate);
  grid.Rect(icon, 5, 10, 22, 3, kParchment);
  for (int x = 6; x < 26; x += 4) grid.Rect(icon, x, 13, 2, 2, kParchment);
  grid.Rect(icon, 5, 26, 22, 1, kWoodDark);
  FillEllipse(icon, grid.Exact(16), grid.Exact(7), grid.Exact(3.2), grid.Exact(3.2), kGemRed);
  grid.Rect(icon, 15, 6, 1, 1, kGemShine);
  grid.Line(icon, 16, 4, 19, 1, kGreenButtonEdge);
  return icon;
}

Image PaintPlayIcon() {
  Image icon(16, 16, kIconClear);
  FillPolygon(icon, {{3, 1}, {14.5, 8}, {3, 15}}, kGreenButtonEdge);
  FillPolygon(icon, {{4.2, 3}, {12.5, 8}, {4.2, 13}}, kGreenButton);
  return icon;
}

Image PaintFolderIcon() {
  Image icon(16, 16, kIconClear);
  const ColorRef edge = MakeColor(150, 100, 10);
  FillRect(icon, 1, 3, 6, 2, edge);
  FillRect(icon, 1, 4, 12, 10, edge);
  FillRect(icon, 2, 5, 10, 8, MakeColor(230, 180, 60));
  // The open flap, leaning forward.
  FillPolygon(icon, {{4, 7}, {15.5, 7}, {13, 14}, {1, 14}}, edge);
  FillPolygon(icon, {{4.8, 8}, {14.2, 8}, {12.3, 13}, {2.4, 13}}, kGold);
  return icon;
}

}  // namespace velmora::painter
