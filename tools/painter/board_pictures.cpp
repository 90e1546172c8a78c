#include "painter/board_pictures.h"

#include <cmath>

#include "painter/palette.h"
#include "painter/picture_table.h"

namespace velmora::painter {
namespace {

bool InBands(double t) {
  return (t >= 0.10 && t < 0.32) || (t >= 0.42 && t < 0.58) || (t >= 0.68 && t < 0.90);
}

Image PaintSheet(int tile_size) {
  Image sheet(6 * tile_size, 5 * tile_size);
  for (int row = 0; row < 5; ++row) {
    for (int column = 0; column < 6; ++column) {
      Paste(sheet, PaintTile(row, column, tile_size), column * tile_size, row * tile_size);
    }
  }
  return sheet;
}

// The place for a large tile when it holds none: pale carved wood, so that no
// flavour and no chocolate is near most of its pixels.
Image PaintHolder() {
  Image holder(29, 29, kWoodPale);
  FrameRect(holder, 0, 0, 29, 29, kWoodDark);
  FillPolygon(holder, {{14.5, 4}, {25, 14.5}, {14.5, 25}, {4, 14.5}}, kWoodDark);
  FillPolygon(holder, {{14.5, 7}, {22, 14.5}, {14.5, 22}, {7, 14.5}}, kWoodPale);
  FillEllipse(holder, 14.5, 14.5, 3.2, 3.2, kWood);
  return holder;
}

Image PaintPlainDish() {
  Image dish(29, 29, kBoard);
  FillEllipse(dish, 14.5, 14.5, 13.8, 13.8, kPorcelainRim);
  FillEllipse(dish, 14.5, 14.5, 10.8, 10.8, kPorcelain);
  FillRing(dish, 14.5, 14.5, 6.8, 5.6, kPorcelainRim);
  return dish;
}

Image PaintAlertDish() {
  Image dish(29, 29, kBoard);
  FillEllipse(dish, 14.5, 14.5, 13.8, 13.8, kAlertRim);
  FillEllipse(dish, 14.5, 14.5, 10.8, 10.8, kAlertGlaze);
  FillRect(dish, 12, 5, 5, 12, kAlertSign);
  FillRect(dish, 12, 19, 5, 5, kAlertSign);
  return dish;
}

Image PaintKnob() {
  Image knob(17, 17, kBoard);
  FillEllipse(knob, 8.5, 8.5, 7.8, 7.8, kBrassDark);
  FillEllipse(knob, 8.5, 8.5, 6.3, 6.3, kBrass);
  FillEllipse(knob, 6, 6, 2.2, 2.2, kBrassShine);
  FillEllipse(knob, 8.5, 8.5, 1.6, 1.6, kBrassDark);
  return knob;
}

// Five base tiles side by side: the figure of each kind in chocolate on icing.
Image PaintBaseStrip() {
  Image strip(125, 25, kIcing);
  for (int k = 0; k < 5; ++k) {
    FrameRect(strip, 25 * k, 0, 25, 25, kIcingEdge);
    FillMask(strip, 25 * k + 3, 3, 19, 19, BaseKindShape(k), kChocolate);
  }
  return strip;
}

// Six flavour tiles side by side: a disc of each flavour on icing.
Image PaintFlavourStrip() {
  Image strip(126, 21, kIcing);
  for (int k = 0; k < 6; ++k) {
    FrameRect(strip, 21 * k, 0, 21, 21, kIcingEdge);
    FillEllipse(strip, 21 * k + 10.5, 10.5, 8.6, 8.6, Shade(kFlavours[k], -80));
    FillEllipse(strip, 21 * k + 10.5, 10.5, 7.2, 7.2, kFlavours[k]);
    FillEllipse(strip, 21 * k + 8, 8, 1.8, 1.8, Shade(kFlavours[k], 70));
  }
  return strip;
}

// The shelf the objects stand on, as it looks with nothing on it.
Image PaintPlank() {
  Image plank(499, 46, kWood);
  for (int y = 0; y < 46; ++y) {
    for (int x = 0; x < 499; ++x) {
      // Long grain streaks that wander a little along the board.
      const double streak = std::sin(x * 0.021 + y * 1.7 + 3.0 * Noise(x / 40, y, 7));
      if (streak > 0.93) plank.SetPixel(x, y, kWoodGrain);
    }
  }
  FillRect(plank, 0, 0, 499, 3, kWoodLight);
  FillRect(plank, 0, 42, 499, 4, kWoodDark);
  for (int x : {0, 166, 332, 498}) FillRect(plank, x, 3, 1, 39, kWoodDark);
  for (int x : {8, 158, 174, 324, 340, 490}) FillRect(plank, x, 20, 2, 2, kWoodDark);
  return plank;
}

}  // namespace

ShapeMask BaseKindShape(int row) {
  switch (row) {
    case 0:
      return [](double, double v) { return InBands(v); };
    case 1:
      return [](double u, double v) {
        const double d = std::hypot(u - 0.5, v - 0.5);
        return d >= 0.2 && d <= 0.42;
      };
    case 2:
      return [](double u, double v) {
        // Up-pointing wedge: apex at the top centre, base along the bottom.
        return v >= 0.08 && v <= 0.9 && std::abs(u - 0.5) <= (v - 0.08) * 0.52;
      };
    case 3:
      return [](double u, double) { return InBands(u); };
    default:
      return [](double u, double v) {
        return (static_cast<int>(u * 4) + static_cast<int>(v * 4)) % 2 == 0;
      };
  }
}

Image PaintTile(int row, int column, int size) {
  Image tile(size, size, kFlavours[column]);
  FillMask(tile, 0, 0, size, size, BaseKindShape(row), kChocolate);
  return tile;
}

void AddBoardPictures(std::vector<PaintedPicture>* out) {
  out->push_back({189, PaintSheet(16)});
  out->push_back({190, PaintSheet(29)});
  out->push_back({191, PaintHolder()});
  out->push_back({192, PaintAlertDish()});
  out->push_back({193, PaintBaseStrip()});
  out->push_back({194, PaintFlavourStrip()});
  out->push_back({195, PaintPlainDish()});
  out->push_back({196, PaintKnob()});
  out->push_back({197, PaintPlank()});
}

}  // namespace velmora::painter
