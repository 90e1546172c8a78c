#include "painter/contact_sheet.h"

#include <algorithm>
#include <string>

#include "painter/canvas.h"
#include "painter/pixel_font.h"

namespace velmora::painter {

Image MakeContactSheet(const std::vector<PaintedPicture>& pictures, int scale) {
  constexpr int kMaxWidth = 1800;
  constexpr int kGap = 12;
  constexpr int kLabel = 10;
  // Lay out in rows first, then paint.
  struct Spot {
    const PaintedPicture* picture;
    int x, y, scale;
  };
  std::vector<Spot> spots;
  int x = kGap, y = kGap, row_height = 0, width = 0;
  for (const PaintedPicture& p : pictures) {
    // Wide pictures are enlarged less, so that each fits in one row.
    const int s = std::clamp((kMaxWidth - 2 * kGap) / std::max(1, p.image.width()), 1, scale);
    const int w = p.image.width() * s;
    const int h = p.image.height() * s + kLabel;
    if (x + w + kGap > kMaxWidth && x > kGap) {
      x = kGap;
      y += row_height + kGap;
      row_height = 0;
    }
    spots.push_back({&p, x, y, s});
    x += w + kGap;
    width = std::max(width, x);
    row_height = std::max(row_height, h);
  }
  Image sheet(std::max(width, 1), y + row_height + kGap, MakeColor(128, 128, 128));
  for (const Spot& s : spots) {
    DrawText(sheet, s.x, s.y, std::to_string(s.picture->id), MakeColor(0, 0, 0), TextStyle{});
    const Image& img = s.picture->image;
    for (int j = 0; j < img.height() * s.scale; ++j) {
      for (int i = 0; i < img.width() * s.scale; ++i) {
        sheet.SetPixel(s.x + i, s.y + kLabel + j, img.GetPixel(i / s.scale, j / s.scale));
      }
    }
  }
  return sheet;
}

}  // namespace velmora::painter
