// The eight readers of the play board and the two dish measurements. Every
// reader works on crops of this read's snapshot at fixed offsets from the
// game-area origin and writes window coordinates.
#include <array>
#include <memory>

#include "game/game_screen.h"
#include "game/objects.h"
#include "game/picture_ids.h"
#include "game/reader_colours.h"
#include "game/repeated_search.h"
#include "imaging/bitmap_ops.h"
#include "imaging/matching.h"

namespace velmora {
namespace {

constexpr int kLoosePercent = 10;

constexpr int kTileRows = 5;
constexpr int kTileColumns = 6;

Image Capture(const Rect& r) {
  Image picture;
  CaptureArea(r.left, r.top, r.right, r.bottom, &picture);
  return picture;
}

constexpr int kMarkMinPixels = 10;

Rect MarkArea(int x, int y) {
  return {x - 49, y + 38, x + 44, y + 61};
}

}  // namespace

void GameScreen::ReadPlankObjects() {
  g_plankObjects.clear();
  const int left = originX - 70;
  const int top = originY + 155;
  const Image capture = Capture({left, top, originX + 428, originY + 200});
  Image difference;
  DifferenceBitmap(picture_id::kEmptyPlank, capture, &difference, 5);
  Image changed;
  IsolateColor(difference, 0x000000, 0xFFFFFF, &changed, 0);
  std::vector<Rect> clusters;
  FindColorClusters(changed, 0xFFFFFF, 0, &clusters, 45, 700);
  for (const Rect& c : clusters) {
    g_plankObjects.push_back(
        RectCenter(c.left + left, c.top + top, c.right + left, c.bottom + top));
  }
}

void GameScreen::ReadSlotTiles() {
  g_slotTiles.clear();
  // Upper slots first, then the lower row of the same five places.
  static constexpr std::array<int, 10> kSlotLefts = {203, 109, 297, 15, 391, 185, 91, 279, -3, 373};
  ScopedColorTolerance tolerance(0);
  for (int slot_left : kSlotLefts) {
    Rect slot =
        InflatedRect(2, originX + slot_left, originY + 41, originX + slot_left + 15, originY + 56);
    const SearchedPicture picture(Capture(slot));
    bool found_one = false;
    for (int r = 0; r < kTileRows && !found_one; ++r) {
      for (int c = 0; c < kTileColumns && !found_one; ++c) {
        tolerance.Set(r == 0 ? 40 : 60);
        const Image& tile = smallTiles_[static_cast<size_t>(r * kTileColumns + c)];
        Point hit{};
        if (!picture.FindLoose(tile, &hit, kLoosePercent)) continue;
        found_one = true;
        const int count =
            CountColorPixelsInArea(kBubbleColour.colour, slot.left - 10, slot.top - 20,
                                   slot.right + 10, slot.bottom + 8, kBubbleColour.tolerance);
        const Point centre = RectCenter(slot);
        g_slotTiles.emplace_back(false, r + 1, c + 1, count, centre.x, centre.y);
      }
    }
  }
}

void GameScreen::ReadKnobs() {
  g_knobs.clear();
  const ScopedColorTolerance tolerance(45);
  const Rect area{originX - 186, originY + 163, originX - 98, originY + 449};
  FindEachOccurrence(Capture(area), knob_, kLoosePercent, 5, [&](Point p) {
    g_knobs.push_back({area.left + p.x, area.top + p.y});
  });
}

void GameScreen::ReadPlates() {
  g_plates.clear();
  const ScopedColorTolerance tolerance(35);
  const Rect area{originX - 18, originY + 198, originX + 387, originY + 281};
  FindEachOccurrence(Capture(area), plainDish_, kLoosePercent, 9, [&](Point p) {
    const int x = area.left + p.x;
    const int y = area.top + p.y;
    g_plates.push_back({x, y, PlateColourClass(x, y), PlateMarkPixels(x, y), kPlainPlate});
  });
}

int GameScreen::PlateColourClass(int x, int y) {
  const Rect mark = MarkArea(x, y);
  for (size_t k = 0; k < kMarkColours.size(); ++k) {
    const ReaderColour& m = kMarkColours[k];
    if (CountColorPixelsInArea(m.colour, mark.left, mark.top, mark.right, mark.bottom,
                               m.tolerance) >= kMarkMinPixels) {
      return kMarkColourClasses[k];
    }
  }
  return 0;
}

int GameScreen::PlateMarkPixels(int x, int y) {
  const Rect mark = MarkArea(x, y);
  return CountColorPixelsInArea(kProgressColour.colour, mark.left, mark.top, mark.right,
                                mark.bottom, kProgressColour.tolerance);
}

void GameScreen::ReadAlertPlates() {
  g_alertPlates.clear();
  const ScopedColorTolerance tolerance(45);
  const Rect area{originX - 18, originY + 198, originX + 387, originY + 281};
  FindEachOccurrence(Capture(area), alertDish_, kLoosePercent, 9, [&](Point p) {
    const PlateRecord alert{area.left + p.x, area.top + p.y, 0, 0, kAlertPlate};
    g_alertPlates.push_back(alert);
    g_plates.push_back(alert);
  });
}

void GameScreen::ReadItemTiles() {
  g_itemTiles.clear();
  ScopedColorTolerance tolerance(0);
  std::vector<Rect> places;
  for (const Point& k : g_knobs) places.push_back({k.x + 21, k.y - 55, k.x + 49, k.y - 27});
  for (const PlateRecord& p : g_alertPlates) {
    places.push_back({p.x - 13, p.y + 103, p.x + 15, p.y + 131});
  }
  // Looked up once for all the places: each lookup asks the file system
  // whether the picture was replaced.
  const std::shared_ptr<const Image> empty_holder = SharedResourceBitmap(picture_id::kEmptyHolder);
  for (Rect& place : places) {
    InflateRectBy(place, 3);
    const Point centre = RectCenter(place);
    tolerance.Set(65);
    Point hit{};
    if (FindBitmapInAreaLoose(*empty_holder, &hit, place.left, place.top, place.right, place.bottom,
                              kLoosePercent)) {
      g_itemTiles.emplace_back(true, 0, 0, 0, centre.x, centre.y);
      continue;
    }
    const SearchedPicture picture(Capture(place));
    bool found_one = false;
    for (int r = 0; r < kTileRows && !found_one; ++r) {
      for (int c = 0; c < kTileColumns && !found_one; ++c) {
        const Image& tile = largeTiles_[static_cast<size_t>(r * kTileColumns + c)];
        tolerance.Set(r == 0 ? 30 : 55);
        if (!picture.FindLoose(tile, &hit, kLoosePercent)) continue;
        found_one = true;
        g_itemTiles.emplace_back(false, r + 1, c + 1, 0, centre.x, centre.y);
      }
    }
  }
}

namespace {

// Searches each tile of a strip once in the area; `make` builds the record of
// tile k found at (x, y).
template <typename MakeRecord>
void ReadTileStrip(const Rect& area, const std::vector<Image>& tiles, TileList* out,
                   MakeRecord make) {
  out->clear();
  const ScopedColorTolerance tolerance(35);
  const SearchedPicture picture(Capture(area));
  for (size_t k = 0; k < tiles.size(); ++k) {
    Point hit{};
    if (picture.FindLoose(tiles[k], &hit, kLoosePercent)) {
      out->push_back(make(static_cast<int>(k), area.left + hit.x, area.top + hit.y));
    }
  }
}

}  // namespace

void GameScreen::ReadBaseTiles() {
  ReadTileStrip({originX + 454, originY + 167, originX + 527, originY + 456}, baseTileImages_,
                &g_baseTiles,
                [](int k, int x, int y) { return mainType(false, k + 1, 0, 0, x, y); });
}

void GameScreen::ReadFlavourTiles() {
  ReadTileStrip({originX + 540, originY + 153, originX + 602, originY + 433}, flavourTileImages_,
                &g_flavourTiles,
                [](int k, int x, int y) { return mainType(false, 0, k + 1, 0, x, y); });
}

}  // namespace velmora
