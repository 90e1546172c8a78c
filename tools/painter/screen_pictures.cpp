// The pictures of the game's screens other than the board: the five corner
// pictures that name a screen, the dialog buttons and letterings, the portal's
// home icon and the star of a level result.
#include <string_view>

#include "painter/canvas.h"
#include "painter/palette.h"
#include "painter/picture_table.h"
#include "painter/pixel_font.h"

namespace velmora::painter {
namespace {

// Corners are searched without any mismatch allowance, so each is a busy,
// loud picture whose colours the rest of the game does not use.

Image PaintBoardCorner() {  // 157: the top-left corner of the board's frame
  Image corner(19, 19, kBoard);
  FillRect(corner, 0, 0, 19, 7, kWood);
  FillRect(corner, 0, 0, 7, 19, kWood);
  for (int i = 0; i < 19; i += 3) {
    corner.SetPixel(i, 2, kWoodDark);
    corner.SetPixel(2, i, kWoodDark);
  }
  FillRect(corner, 7, 7, 12, 1, kWoodDark);
  FillRect(corner, 7, 7, 1, 12, kWoodDark);
  DrawLine(corner, 0, 0, 6, 6, kLime);
  FillRect(corner, 3, 3, 3, 3, kMagenta);
  FillRect(corner, 12, 12, 3, 3, kCyan);
  return corner;
}

Image PaintFaceCorner() {  // 177
  Image corner(19, 19, kCornerNavy);
  FillEllipse(corner, 9.5, 9.5, 8.6, 8.6, kFaceYellow);
  FillRect(corner, 5, 5, 2, 3, kBlack);
  FillRect(corner, 12, 5, 2, 3, kBlack);
  FillRect(corner, 5, 12, 9, 1, kCornerRed);
  FillRect(corner, 6, 13, 7, 1, kCornerRed);
  corner.SetPixel(4, 10, kMagenta);
  corner.SetPixel(14, 10, kMagenta);
  for (int i = 0; i < 19; i += 2) corner.SetPixel(i, 18, kCyan);
  return corner;
}

Image PaintTriangleCorner() {  // 180: purple triangle on wood
  Image corner(19, 19, kWoodLight);
  for (int y : {2, 7, 12, 17}) FillRect(corner, 0, y, 19, 1, kWoodGrain);
  FillPolygon(corner, {{9.5, 1}, {18.5, 18}, {0.5, 18}}, kCornerPurple);
  FillPolygon(corner, {{9.5, 8}, {13.5, 15}, {5.5, 15}}, kMagenta);
  corner.SetPixel(9, 12, kLime);
  return corner;
}

// 183 and 186: a coloured corner with a gold edge; the red one is edged at the
// top-left, the blue one at the top-right, so they differ in shape as well.
Image PaintEdgedCorner(ColorRef fill, ColorRef spot, bool edge_right) {
  Image corner(19, 19, fill);
  FillRect(corner, 0, 0, 19, 3, kGold);
  FillRect(corner, edge_right ? 16 : 0, 0, 3, 19, kGold);
  FillRect(corner, 0, 3, 19, 1, kBlack);
  FillRect(corner, edge_right ? 15 : 3, 3, 1, 16, kBlack);
  FillEllipse(corner, edge_right ? 7.5 : 11.5, 11.5, 2.6, 2.6, spot);
  for (int i = 4; i < 19; i += 2) corner.SetPixel(edge_right ? 14 - (i - 4) : i, i, kWhite);
  return corner;
}

// A dialog button: cut corners, a dark edge, a lighter upper half, lettering.
Image PaintDialogButton(int w, int h, ColorRef fill, ColorRef edge, std::string_view text,
                        const TextStyle& style, ColorRef backdrop) {
  Image button(w, h, backdrop);
  const int cut = h >= 20 ? 5 : 1;
  FillCutRect(button, 0, 0, w, h, cut, edge);
  FillCutRect(button, 1, 1, w - 2, h - 2, cut > 1 ? cut - 1 : 0, fill);
  if (h >= 20) FillRect(button, 4, 3, w - 8, h / 3, Shade(fill, 30));
  DrawTextCentred(button, 0, 0, w, h, text, kLetteringInk, style);
  return button;
}

// Lettering as the portal draws it: ink on its button's colour, taking much of
// the picture so that a plain patch of that colour is not taken for it.
Image PaintLettering(int w, int h, ColorRef fill, std::string_view text, const TextStyle& style) {
  Image lettering(w, h, fill);
  DrawTextCentred(lettering, 0, 0, w, h, text, kLetteringInk, style);
  return lettering;
}

Image PaintHomeIcon() {  // 988
  Image icon(23, 23, kWhite);
  FillCutRect(icon, 0, 0, 23, 23, 4, kCornerNavy);
  FillPolygon(icon, {{11.5, 3}, {20, 11}, {3, 11}}, kGold);
  FillRect(icon, 6, 11, 11, 8, kLetteringInk);
  FillRect(icon, 10, 13, 3, 6, kCornerRed);
  return icon;
}

Image PaintStar() {  // 198: a yellow square with a lighter star on it
  Image star(15, 15, kStarYellow);
  FrameRect(star, 0, 0, 15, 15, kStarEdge);
  FillPolygon(star,
              {{7.5, 2},
               {9, 6},
               {13, 6},
               {9.8, 8.5},
               {11, 12.5},
               {7.5, 10},
               {4, 12.5},
               {5.2, 8.5},
               {2, 6},
               {6, 6}},
              kStarShine);
  return star;
}

}  // namespace

void AddScreenPictures(std::vector<PaintedPicture>* out) {
  out->push_back({157, PaintBoardCorner()});
  out->push_back({177, PaintFaceCorner()});
  out->push_back({180, PaintTriangleCorner()});
  out->push_back({183, PaintEdgedCorner(kCornerRed, kCyan, false)});
  out->push_back({186, PaintEdgedCorner(kCornerBlue, kLime, true)});

  const TextStyle big{.scale_x = 2, .scale_y = 2, .bold = true, .spacing = 2};
  const TextStyle bar{.bold = true, .spacing = 1};
  const ColorRef panel = kWoodPale;
  out->push_back(
      {178, PaintDialogButton(50, 43, kGreenButton, kGreenButtonEdge, "OK", big, panel)});
  out->push_back(
      {179, PaintDialogButton(50, 43, kGreenButtonHover, kGreenButtonEdge, "OK", big, panel)});
  out->push_back(
      {181, PaintDialogButton(124, 10, kGreenButton, kGreenButtonEdge, "PLAY", bar, panel)});
  out->push_back(
      {182, PaintDialogButton(124, 10, kGreenButtonHover, kGreenButtonEdge, "PLAY", bar, panel)});
  out->push_back(
      {184, PaintDialogButton(126, 11, kBlueButton, kBlueButtonEdge, "NEXT LEVEL >", bar, panel)});
  out->push_back({185, PaintDialogButton(126, 11, kBlueButtonHover, kBlueButtonEdge, "NEXT LEVEL >",
                                         bar, panel)});
  out->push_back(
      {187, PaintDialogButton(129, 12, kBlueButton, kBlueButtonEdge, "< REPLAY", bar, panel)});
  out->push_back(
      {188, PaintDialogButton(129, 12, kBlueButtonHover, kBlueButtonEdge, "< REPLAY", bar, panel)});

  const TextStyle wide{.bold = true, .spacing = 3};
  const TextStyle plain{.spacing = 1};
  out->push_back({986, PaintLettering(85, 8, MakeColor(230, 90, 20), "CONTINUE", wide)});
  out->push_back({987, PaintLettering(85, 8, MakeColor(190, 60, 10), "CONTINUE", wide)});
  out->push_back({989, PaintLettering(82, 9, MakeColor(110, 40, 180), "BACK TO GAME", bar)});
  out->push_back({990, PaintLettering(83, 9, MakeColor(140, 70, 210), "BACK TO GAME", bar)});
  out->push_back({991, PaintLettering(78, 9, MakeColor(20, 140, 60), "CONTINUE GAME", plain)});
  out->push_back({992, PaintLettering(83, 8, MakeColor(40, 170, 80), "CONTINUE GAME", plain)});

  out->push_back({988, PaintHomeIcon()});
  out->push_back({198, PaintStar()});
}

}  // namespace velmora::painter
