// The assistant's own window art: the skin, the four buttons in all their
// looks, the gem of the hint display and three small pictures kept for
// completeness.
#include <string_view>

#include "painter/canvas.h"
#include "painter/palette.h"
#include "painter/picture_table.h"
#include "painter/pixel_font.h"

namespace velmora::painter {
namespace {

constexpr int kSkinWidth = 227;
constexpr int kSkinHeight = 328;

// Top-left corners of the four 94 x 29 buttons in the window.
constexpr int kButtonPlaces[4][2] = {{8, 238}, {8, 266}, {126, 238}, {126, 266}};

void Texture(Image& image, int x, int y, int w, int h, ColorRef base, int depth, int salt) {
  for (int j = y; j < y + h; ++j) {
    for (int i = x; i < x + w; ++i) {
      const int delta = static_cast<int>(Noise(i / 3, j, salt) * (2 * depth + 1)) - depth;
      image.SetPixel(i, j, Shade(base, delta));
    }
  }
}

Image PaintSkin() {
  Image skin(kSkinWidth, kSkinHeight);
  Texture(skin, 0, 0, kSkinWidth, kSkinHeight, kSkinFrame, 6, 1);
  FrameRect(skin, 0, 0, kSkinWidth, kSkinHeight, kSkinFrameLight);

  // Hint display: the control covers (8, 11) to the right edge, 180 rows.
  const TextStyle title{.bold = true, .spacing = 2};
  DrawTextCentred(skin, 8, 2, 219, 7, "DISPLAY", kSkinTitle, title);
  Texture(skin, 8, 11, 219, 178, kParchment, 5, 2);
  FrameRect(skin, 8, 11, 219, 178, kParchmentEdge);

  // Statistics: texts 2 to 5 are drawn in black between rows 190 and 223.
  Texture(skin, 4, 189, 219, 41, kWoodLight, 5, 3);
  FrameRect(skin, 4, 189, 219, 41, kWoodDark);
  DrawText(skin, 222 - 5 - TextWidth("STATS", title), 221, "STATS", kWoodDark, title);

  // Wells under the buttons.
  for (const auto& place : kButtonPlaces) {
    FillRect(skin, place[0] - 2, place[1] - 2, 98, 33, kButtonWell);
  }

  // Status strip: game status at the left, play time at the right.
  FillRect(skin, 0, 303, kSkinWidth, 25, kSkinFrameLight);
  Texture(skin, 6, 306, 150, 22, kParchment, 3, 4);
  Texture(skin, 163, 306, 64, 22, kParchment, 3, 5);
  return skin;
}

enum class Look { kNormal, kHover, kPressed, kDisabled };

Image PaintSkinButton(std::string_view label, Look look) {
  ColorRef fill = kSkinButton;
  ColorRef ink = kLetteringInk;
  int shift = 0;
  switch (look) {
    case Look::kNormal:
      break;
    case Look::kHover:
      fill = kSkinButtonHover;
      break;
    case Look::kPressed:
      fill = kSkinButtonPressed;
      shift = 1;
      break;
    case Look::kDisabled:
      fill = kSkinButtonGrey;
      ink = kSkinButtonGreyInk;
      break;
  }
  Image button(94, 29, kButtonWell);
  FillCutRect(button, 0, 0, 94, 29, 4, kSkinButtonEdge);
  FillCutRect(button, 1, 1, 92, 27, 3, fill);
  if (look != Look::kPressed) FillCutRect(button, 3, 2, 88, 11, 2, Shade(fill, 24));
  const TextStyle style{.scale_y = 2, .bold = true, .spacing = 1};
  DrawTextCentred(button, shift, shift, 94, 29, label, ink, style);
  return button;
}

Image PaintGem() {  // 158: red gem on white, white being transparent
  Image gem(23, 23, kWhite);
  FillPolygon(gem, {{6, 2}, {17, 2}, {22, 9}, {11.5, 22}, {1, 9}}, kGemDark);
  FillPolygon(gem, {{7, 3}, {16, 3}, {20.5, 9}, {11.5, 20}, {2.5, 9}}, kGemRed);
  FillPolygon(gem, {{7.5, 3.5}, {15.5, 3.5}, {17, 8}, {6, 8}}, kGemShine);
  FillPolygon(gem, {{11.5, 9}, {20, 9}, {11.5, 20}}, Shade(kGemRed, -40));
  return gem;
}

Image PaintStripes(ColorRef a, ColorRef b) {  // 166, 169
  Image stripes(6, 25, a);
  for (int y = 0; y < 25; ++y) {
    if ((y / 3) % 2 == 1) FillRect(stripes, 0, y, 6, 1, b);
  }
  return stripes;
}

}  // namespace

void AddSkinPictures(std::vector<PaintedPicture>* out) {
  struct ButtonSet {
    std::string_view label;
    int normal;  // the hover and pressed looks follow the normal one
    int disabled;
  };
  constexpr ButtonSet kButtons[] = {
      {"COLLAPSE", 138, 160},  {"EXPAND", 141, 161},   {"PLAY HINT", 144, 162},
      {"SHOW HINT", 147, 163}, {"AUTOPLAY", 150, 164}, {"STOP", 153, 159},
  };
  for (const ButtonSet& set : kButtons) {
    out->push_back({set.normal, PaintSkinButton(set.label, Look::kNormal)});
    out->push_back({set.normal + 1, PaintSkinButton(set.label, Look::kHover)});
    out->push_back({set.normal + 2, PaintSkinButton(set.label, Look::kPressed)});
    out->push_back({set.disabled, PaintSkinButton(set.label, Look::kDisabled)});
  }
  out->push_back({156, PaintSkin()});
  out->push_back({158, PaintGem()});
  Image frame(20, 20, kWhite);
  FrameRect(frame, 2, 2, 16, 16, kGemRed, 2);
  out->push_back({165, frame});
  out->push_back({166, PaintStripes(kStarYellow, MakeColor(255, 245, 150))});
  out->push_back({169, PaintStripes(MakeColor(255, 120, 0), MakeColor(255, 190, 90))});
}

}  // namespace velmora::painter
