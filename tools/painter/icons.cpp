#include "painter/icons.h"

#include "painter/canvas.h"
#include "painter/palette.h"

namespace velmora::painter {

Image PaintAppIcon() {
  Image icon(32, 32, kIconClear);
  FillCutRect(icon, 0, 0, 32, 32, 6, kSkinButton);
  FillCutRect(icon, 1, 1, 30, 30, 5, kSkinButtonHover);
  // Three layers of cake, chocolate between them, icing and a cherry on top.
  FillRect(icon, 6, 13, 20, 13, kFlavours[3]);
  FillRect(icon, 6, 17, 20, 2, kChocolate);
  FillRect(icon, 6, 22, 20, 2, kChocolate);
  FillRect(icon, 5, 10, 22, 3, kParchment);
  for (int x = 6; x < 26; x += 4) FillRect(icon, x, 13, 2, 2, kParchment);
  FillRect(icon, 5, 26, 22, 1, kWoodDark);
  FillEllipse(icon, 16, 7, 3.2, 3.2, kGemRed);
  icon.SetPixel(15, 6, kGemShine);
  DrawLine(icon, 16, 4, 19, 1, kGreenButtonEdge);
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
