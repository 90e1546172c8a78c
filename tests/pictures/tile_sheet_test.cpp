// The tiles of both sheets are searched one after another in a crop a little
// larger than a tile, and the first hit names the tile. So in the place of any
// tile, only that tile may be found; an empty place shows no tile; and the
// empty holder and the tiles are never taken for each other.
#include <gtest/gtest.h>

#include "pictures/committed_pictures.h"
#include "pictures/scene_colours.h"

namespace velmora::picture_test {
namespace {

constexpr int kRows = 5;
constexpr int kColumns = 6;
constexpr int kPercent = 10;

struct Sheet {
  int id;
  int tile;    // side of a tile
  int margin;  // the reader's crop grows the place by this on every side
  int first_row_tolerance;
  int tolerance;  // rows 2 to 5
};

constexpr Sheet kSheets[] = {
    {189, 16, 2, 40, 60},  // slot tiles
    {190, 29, 3, 30, 55},  // item tiles
};

Image TileOf(const Image& sheet, const Sheet& s, int row, int column) {
  return Cut(sheet, column * s.tile, row * s.tile, s.tile, s.tile);
}

int ToleranceOf(const Sheet& s, int row) {
  return row == 0 ? s.first_row_tolerance : s.tolerance;
}

TEST(TileSheetTest, EachTileIsFoundInItsOwnPlace) {
  for (const Sheet& s : kSheets) {
    const Image sheet = LoadCommittedPicture(s.id);
    for (int r = 0; r < kRows; ++r) {
      for (int c = 0; c < kColumns; ++c) {
        const Image tile = TileOf(sheet, s, r, c);
        for (ColorRef background : kSceneBackgrounds) {
          EXPECT_TRUE(
              FoundLoose(Framed(tile, s.margin, background), tile, ToleranceOf(s, r), kPercent))
              << "sheet " << s.id << " tile " << r << "," << c;
        }
      }
    }
  }
}

TEST(TileSheetTest, NoTileIsFoundInThePlaceOfAnother) {
  for (const Sheet& s : kSheets) {
    const Image sheet = LoadCommittedPicture(s.id);
    for (int shown_r = 0; shown_r < kRows; ++shown_r) {
      for (int shown_c = 0; shown_c < kColumns; ++shown_c) {
        for (ColorRef background : kSceneBackgrounds) {
          const Image place = Framed(TileOf(sheet, s, shown_r, shown_c), s.margin, background);
          for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kColumns; ++c) {
              if (r == shown_r && c == shown_c) continue;
              EXPECT_FALSE(FoundLoose(place, TileOf(sheet, s, r, c), ToleranceOf(s, r), kPercent))
                  << "sheet " << s.id << ": tile " << r << "," << c << " found in the place of "
                  << shown_r << "," << shown_c << " on background " << std::hex << background;
            }
          }
        }
      }
    }
  }
}

TEST(TileSheetTest, AnEmptyPlaceShowsNoTile) {
  for (const Sheet& s : kSheets) {
    const Image sheet = LoadCommittedPicture(s.id);
    for (ColorRef background : kSceneBackgrounds) {
      const Image place(s.tile + 2 * s.margin, s.tile + 2 * s.margin, background);
      for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
          EXPECT_FALSE(FoundLoose(place, TileOf(sheet, s, r, c), ToleranceOf(s, r), kPercent))
              << "sheet " << s.id << " tile " << r << "," << c << " on " << std::hex << background;
        }
      }
    }
  }
}

constexpr int kHolderTolerance = 65;

TEST(TileSheetTest, HolderAndItemTilesAreNotTakenForEachOther) {
  const Sheet& s = kSheets[1];
  const Image sheet = LoadCommittedPicture(s.id);
  const Image holder = LoadCommittedPicture(191);
  for (ColorRef background : kSceneBackgrounds) {
    const Image holder_place = Framed(holder, s.margin, background);
    EXPECT_TRUE(FoundLoose(holder_place, holder, kHolderTolerance, kPercent));
    EXPECT_FALSE(FoundLoose(Image(35, 35, background), holder, kHolderTolerance, kPercent))
        << "holder found in an empty place of " << std::hex << background;
    for (int r = 0; r < kRows; ++r) {
      for (int c = 0; c < kColumns; ++c) {
        const Image tile = TileOf(sheet, s, r, c);
        EXPECT_FALSE(
            FoundLoose(Framed(tile, s.margin, background), holder, kHolderTolerance, kPercent))
            << "holder found in the place of tile " << r << "," << c;
        EXPECT_FALSE(FoundLoose(holder_place, tile, ToleranceOf(s, r), kPercent))
            << "tile " << r << "," << c << " found in the holder's place";
      }
    }
  }
}

// Base and flavour tiles are searched once each in a column that shows all of
// them: each must be found where it is and nowhere else.
struct Strip {
  int id;
  int count;
  int pitch;
};

constexpr Strip kStrips[] = {{193, 5, 25}, {194, 6, 21}};
constexpr int kStripTolerance = 35;

TEST(TileSheetTest, EachStripTileIsFoundOnlyInItsOwnPlace) {
  for (const Strip& s : kStrips) {
    const Image strip = LoadCommittedPicture(s.id);
    for (int k = 0; k < s.count; ++k) {
      const Image tile = Cut(strip, k * s.pitch, 0, s.pitch, s.pitch);
      for (int shown = 0; shown < s.count; ++shown) {
        const Image shown_tile = Cut(strip, shown * s.pitch, 0, s.pitch, s.pitch);
        for (ColorRef background : kSceneBackgrounds) {
          EXPECT_EQ(FoundLoose(Framed(shown_tile, 4, background), tile, kStripTolerance, kPercent),
                    k == shown)
              << "strip " << s.id << ": tile " << k << " in the place of " << shown;
        }
      }
    }
  }
}

}  // namespace
}  // namespace velmora::picture_test
