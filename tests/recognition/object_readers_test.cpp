// The board readers on composed boards: what each reader reports, in which
// order, and the tie-breaks between rows, columns, holders and tiles.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "game/game_screen.h"
#include "game/objects.h"
#include "game/recognition_state.h"
#include "imaging/bmp_file.h"
#include "imaging/matching.h"
#include "scene.h"

namespace velmora::testing {
namespace {

constexpr int kOx = 300;
constexpr int kOy = 100;

// A stage whose snapshot is the given board, located at (kOx, kOy), without a
// read: the readers run on the snapshot alone.
class BoardTest : public ::testing::Test {
 protected:
  void SetUp() override { MakeStage(); }

  void MakeStage() {
    stage_ = std::make_unique<Stage>();
    board_ = BoardCanvas(1000, 800, kOx, kOy);
  }

  GameScreen& Use() {
    g_windowSnapshot = board_;
    GameScreen& screen = *stage_->screen;
    screen.originX = kOx;
    screen.originY = kOy;
    return screen;
  }

  std::unique_ptr<Stage> stage_;
  Image board_;
};

// --- Plank ------------------------------------------------------------------

constexpr ColorRef kObjectColour = MakeColor(0xFF, 0x00, 0xFF);

struct PlankCase {
  const char* name;
  int width;
  int height;
  size_t objects;
};

const PlankCase kPlankCases[] = {
    {"empty_plank", 0, 0, 0},
    {"object_of_676_pixels", 26, 26, 0},
    {"object_of_699_pixels", 233, 3, 0},
    {"object_of_700_pixels", 35, 20, 1},
    {"object_of_900_pixels", 30, 30, 1},
};

class PlankTest : public BoardTest, public ::testing::WithParamInterface<PlankCase> {};

TEST_P(PlankTest, ObjectsOf700DifferingPixelsOrMoreAreReported) {
  const PlankCase& c = GetParam();
  const Rect object{kOx + 100, kOy + 160, kOx + 100 + c.width - 1, kOy + 160 + c.height - 1};
  if (c.width > 0) FillRect(board_, object, kObjectColour);
  Use().ReadPlankObjects();
  ASSERT_EQ(g_plankObjects.size(), c.objects);
  if (c.objects == 1) {
    EXPECT_EQ(g_plankObjects[0], RectCenter(object));
  }
}

INSTANTIATE_TEST_SUITE_P(Readers, PlankTest, ::testing::ValuesIn(kPlankCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardTest, PlankObjectsComeInTheOrderTheirFirstPixelIsMet) {
  const Rect right_high{kOx + 300, kOy + 158, kOx + 329, kOy + 187};
  const Rect left_low{kOx + 0, kOy + 165, kOx + 29, kOy + 194};
  FillRect(board_, left_low, kObjectColour);
  FillRect(board_, right_high, kObjectColour);
  Use().ReadPlankObjects();
  ASSERT_EQ(g_plankObjects.size(), 2u);
  EXPECT_EQ(g_plankObjects[0], RectCenter(right_high));
  EXPECT_EQ(g_plankObjects[1], RectCenter(left_low));
}

// --- Slots -------------------------------------------------------------------

constexpr int kSlotLefts[10] = {203, 109, 297, 15, 391, 185, 91, 279, -3, 373};

void PasteSlotTile(Image& board, int slot, int row, int column) {
  Paste(board, SheetTile(picture_id::kSmallTileSheet, row, column, 16), kOx + kSlotLefts[slot],
        kOy + 41);
}

Point SlotCentre(int slot) {
  return {kOx + kSlotLefts[slot] + 8, kOy + 49};
}

TEST_F(BoardTest, SlotTilesComeInSlotOrderWithTheirRowAndColumn) {
  PasteSlotTile(board_, 8, 4, 5);
  PasteSlotTile(board_, 0, 0, 0);
  PasteSlotTile(board_, 3, 2, 3);
  PasteSlotTile(board_, 5, 1, 4);
  Use().ReadSlotTiles();
  ASSERT_EQ(g_slotTiles.size(), 4u);
  const int slots[] = {0, 3, 5, 8};
  const int rows[] = {1, 3, 2, 5};
  const int columns[] = {1, 4, 5, 6};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(g_slotTiles[i].marker);
    EXPECT_EQ(g_slotTiles[i].row, rows[i]);
    EXPECT_EQ(g_slotTiles[i].column, columns[i]);
    EXPECT_EQ(g_slotTiles[i].x, SlotCentre(slots[i]).x);
    EXPECT_EQ(g_slotTiles[i].y, SlotCentre(slots[i]).y);
  }
  EXPECT_EQ(g_colorTolerance, 0);
}

TEST_F(BoardTest, EveryTileOfTheSheetIsToldApartInASlot) {
  for (int row = 0; row < 5; ++row) {
    for (int column = 0; column < 6; ++column) {
      PasteSlotTile(board_, 2, row, column);
      Use().ReadSlotTiles();
      ASSERT_EQ(g_slotTiles.size(), 1u);
      EXPECT_EQ(g_slotTiles[0].row, row + 1);
      EXPECT_EQ(g_slotTiles[0].column, column + 1);
    }
  }
}

TEST_F(BoardTest, TheSlotCountIsTheBubbleAroundTheSlot) {
  PasteSlotTile(board_, 0, 0, 0);
  // The count area is the grown slot widened by 10 and raised by 20.
  const Rect count_area{kOx + 203 - 12, kOy + 39 - 20, kOx + 218 + 12, kOy + 58 + 8};
  FillRect(board_, {count_area.left, count_area.top, count_area.left + 9, count_area.top + 4},
           0xF6FEFF);
  FillRect(board_, {count_area.left - 5, count_area.top, count_area.left - 1, count_area.top + 4},
           0xF6FEFF);  // outside: not counted
  Use().ReadSlotTiles();
  ASSERT_EQ(g_slotTiles.size(), 1u);
  EXPECT_EQ(g_slotTiles[0].count, 50);
}

// --- Knobs, dishes and the places of the large tiles ----------------------------

const Point kKnobs[] = {{kOx - 150, kOy + 200}, {kOx - 150, kOy + 300}, {kOx - 150, kOy + 400}};

TEST_F(BoardTest, EachKnobIsReportedOnceTopToBottom) {
  PasteCentred(board_, picture_id::kKnob, kKnobs[2].x, kKnobs[2].y);
  PasteCentred(board_, picture_id::kKnob, kKnobs[0].x, kKnobs[0].y);
  PasteCentred(board_, picture_id::kKnob, kKnobs[1].x, kKnobs[1].y);
  Use().ReadKnobs();
  ASSERT_EQ(g_knobs.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(g_knobs[i], kKnobs[i]) << i;
  EXPECT_EQ(g_colorTolerance, 0);
}

TEST_F(BoardTest, TwoKnobsSideBySideAreBothReported) {
  PasteCentred(board_, picture_id::kKnob, kOx - 160, kOy + 250);
  PasteCentred(board_, picture_id::kKnob, kOx - 130, kOy + 250);
  Use().ReadKnobs();
  ASSERT_EQ(g_knobs.size(), 2u);
  EXPECT_EQ(g_knobs[0], (Point{kOx - 160, kOy + 250}));
  EXPECT_EQ(g_knobs[1], (Point{kOx - 130, kOy + 250}));
}

const Point kDishes[] = {{kOx + 20, kOy + 230}, {kOx + 120, kOy + 230}, {kOx + 220, kOy + 230}};

Rect MarkOf(Point dish) {
  return {dish.x - 49, dish.y + 38, dish.x + 44, dish.y + 61};
}

TEST_F(BoardTest, PlainDishesFirstThenAlertDishesEachOnce) {
  PasteCentred(board_, picture_id::kAlertDish, kDishes[0].x, kDishes[0].y);
  PasteCentred(board_, picture_id::kPlainDish, kDishes[1].x, kDishes[1].y);
  PasteCentred(board_, picture_id::kPlainDish, kDishes[2].x, kDishes[2].y);
  // Dish 1 bakes a red cake and has 12 pixels of progress.
  const Rect mark = MarkOf(kDishes[1]);
  FillRect(board_, {mark.left, mark.top, mark.left + 4, mark.top + 1}, 0x3F0ABE);
  FillRect(board_, {mark.left + 10, mark.top + 5, mark.left + 15, mark.top + 6}, 0x09DC96);
  GameScreen& screen = Use();
  screen.ReadPlates();
  screen.ReadAlertPlates();
  ASSERT_EQ(g_plates.size(), 3u);
  EXPECT_EQ(g_plates[0], (PlateRecord{kDishes[1].x, kDishes[1].y, 1, 12, kPlainPlate}));
  EXPECT_EQ(g_plates[1], (PlateRecord{kDishes[2].x, kDishes[2].y, 0, 0, kPlainPlate}));
  EXPECT_EQ(g_plates[2], (PlateRecord{kDishes[0].x, kDishes[0].y, 0, 0, kAlertPlate}));
  ASSERT_EQ(g_alertPlates.size(), 1u);
  EXPECT_EQ(g_alertPlates[0], g_plates[2]);
  EXPECT_EQ(g_colorTolerance, 0);
}

struct MarkCase {
  const char* name;
  int blue, red, orange, brown, green;  // pixels of each class colour
  int expected_class;
};

const MarkCase kMarkCases[] = {
    {"none", 0, 0, 0, 0, 0, 0},         {"blue_and_red_is_blue", 10, 10, 0, 0, 0, 2},
    {"red", 0, 10, 0, 0, 0, 1},         {"nine_blue_then_red", 9, 10, 0, 0, 0, 1},
    {"orange", 0, 0, 12, 0, 0, 4},      {"brown", 0, 0, 0, 10, 0, 5},
    {"green", 0, 0, 0, 0, 10, 3},       {"red_before_orange", 0, 10, 10, 10, 10, 1},
    {"nine_of_each", 9, 9, 9, 9, 9, 0},
};

class MarkTest : public BoardTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(MarkTest, TheFirstColourWithTenPixelsGivesTheClass) {
  const MarkCase& c = GetParam();
  const Point dish{400, 300};
  const Rect mark = MarkOf(dish);
  const std::pair<int, ColorRef> colours[] = {{c.blue, 0x853E2E},
                                              {c.red, 0x3F0ABE},
                                              {c.orange, 0x1E9EE8},
                                              {c.brown, 0x1A3D6F},
                                              {c.green, 0x00B873}};
  int row = mark.top;
  for (const auto& [count, colour] : colours) {
    for (int i = 0; i < count; ++i) board_.SetPixel(mark.left + 2 * i, row, colour);
    row += 2;
  }
  EXPECT_EQ(Use().PlateColourClass(dish.x, dish.y), c.expected_class);
}

INSTANTIATE_TEST_SUITE_P(Readers, MarkTest, ::testing::ValuesIn(kMarkCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardTest, MarkColoursAreMatchedPerChannelWithTheirTolerance) {
  const Point dish{400, 300};
  const Rect mark = MarkOf(dish);
  // Green allows 5 per channel: 6 off in one channel no longer counts.
  FillRect(board_, {mark.left, mark.top, mark.left + 9, mark.top}, MakeColor(0x73, 0xB8, 0x05));
  EXPECT_EQ(Use().PlateColourClass(dish.x, dish.y), 3);
  FillRect(board_, {mark.left, mark.top, mark.left + 9, mark.top}, MakeColor(0x73, 0xB8, 0x06));
  EXPECT_EQ(Use().PlateColourClass(dish.x, dish.y), 0);
  // The progress colour counts only inside the mark area.
  FillRect(board_, {mark.left, mark.top, mark.right, mark.bottom}, 0x09DC96);
  FillRect(board_, {mark.left, mark.bottom + 1, mark.right, mark.bottom + 3}, 0x09DC96);
  EXPECT_EQ(Use().PlateMarkPixels(dish.x, dish.y), 94 * 24);
}

// The large-tile place of a knob and of an alert dish (top-left corners).
Point KnobPlace(Point k) {
  return {k.x + 21, k.y - 55};
}
Point AlertPlace(Point p) {
  return {p.x - 13, p.y + 103};
}
Point PlaceCentre(Point top_left) {
  return {top_left.x + 14, top_left.y + 14};
}

void ReadItems(GameScreen& screen) {
  screen.ReadKnobs();
  screen.ReadPlates();
  screen.ReadAlertPlates();
  screen.ReadItemTiles();
}

TEST_F(BoardTest, ItemTilesAtTheKnobsThenAtTheAlertDishes) {
  PasteCentred(board_, picture_id::kKnob, kKnobs[0].x, kKnobs[0].y);
  PasteCentred(board_, picture_id::kKnob, kKnobs[1].x, kKnobs[1].y);
  PasteCentred(board_, picture_id::kAlertDish, kDishes[1].x, kDishes[1].y);
  const Point tile_at_dish = AlertPlace(kDishes[1]);
  const Point tile_at_knob = KnobPlace(kKnobs[1]);
  const Point holder_at_knob = KnobPlace(kKnobs[0]);
  Paste(board_, SheetTile(picture_id::kLargeTileSheet, 3, 2, 29), tile_at_dish.x, tile_at_dish.y);
  Paste(board_, SheetTile(picture_id::kLargeTileSheet, 0, 5, 29), tile_at_knob.x, tile_at_knob.y);
  Paste(board_, Picture(picture_id::kEmptyHolder), holder_at_knob.x, holder_at_knob.y);
  ReadItems(Use());
  ASSERT_EQ(g_itemTiles.size(), 3u);
  const Point c0 = PlaceCentre(holder_at_knob);
  const Point c1 = PlaceCentre(tile_at_knob);
  const Point c2 = PlaceCentre(tile_at_dish);
  EXPECT_EQ(g_itemTiles[0], mainType(true, 0, 0, 0, c0.x, c0.y));
  EXPECT_EQ(g_itemTiles[1], mainType(false, 1, 6, 0, c1.x, c1.y));
  EXPECT_EQ(g_itemTiles[2], mainType(false, 4, 3, 0, c2.x, c2.y));
  EXPECT_EQ(g_colorTolerance, 0);
}

TEST_F(BoardTest, WithoutKnobsAndAlertDishesThereAreNoItemTiles) {
  PasteCentred(board_, picture_id::kPlainDish, kDishes[1].x, kDishes[1].y);
  Paste(board_, SheetTile(picture_id::kLargeTileSheet, 1, 1, 29), KnobPlace(kKnobs[0]).x,
        KnobPlace(kKnobs[0]).y);
  Paste(board_, SheetTile(picture_id::kLargeTileSheet, 1, 1, 29), AlertPlace(kDishes[1]).x,
        AlertPlace(kDishes[1]).y);
  g_itemTiles = {mainType()};
  ReadItems(Use());
  EXPECT_TRUE(g_knobs.empty());
  EXPECT_EQ(g_plates.size(), 1u);
  EXPECT_TRUE(g_itemTiles.empty());
}

TEST_F(BoardTest, APlaceWithNeitherTileNorHolderAddsNothing) {
  PasteCentred(board_, picture_id::kKnob, kKnobs[0].x, kKnobs[0].y);
  ReadItems(Use());
  EXPECT_EQ(g_knobs.size(), 1u);
  EXPECT_TRUE(g_itemTiles.empty());
}

// --- Base and flavour tiles ------------------------------------------------------------

TEST_F(BoardTest, BaseTilesInTileOrderAtMostOneEach) {
  const Image strip = Picture(picture_id::kBaseTiles);
  // Tiles 4, 0 and 2, placed bottom to top; reported in tile order.
  const int tiles[] = {4, 0, 2};
  for (int i = 0; i < 3; ++i) {
    Image tile;
    CropBitmap(strip, 25 * tiles[i], 0, 25 * tiles[i] + 24, 24, &tile);
    Paste(board_, tile, kOx + 478, kOy + 178 + 50 * i);
  }
  Use().ReadBaseTiles();
  ASSERT_EQ(g_baseTiles.size(), 3u);
  EXPECT_EQ(g_baseTiles[0], mainType(false, 1, 0, 0, kOx + 490, kOy + 240));
  EXPECT_EQ(g_baseTiles[1], mainType(false, 3, 0, 0, kOx + 490, kOy + 290));
  EXPECT_EQ(g_baseTiles[2], mainType(false, 5, 0, 0, kOx + 490, kOy + 190));
  EXPECT_EQ(g_colorTolerance, 0);
}

TEST_F(BoardTest, AllSixFlavourTiles) {
  Image strip = Picture(picture_id::kFlavourTiles);
  for (int k = 0; k < 6; ++k) {
    Image tile;
    CropBitmap(strip, 21 * k, 0, 21 * k + 20, 20, &tile);
    Paste(board_, tile, kOx + 560, kOy + 160 + 45 * k);
  }
  Use().ReadFlavourTiles();
  ASSERT_EQ(g_flavourTiles.size(), 6u);
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(g_flavourTiles[k], mainType(false, 0, k + 1, 0, kOx + 570, kOy + 170 + 45 * k)) << k;
  }
}

// --- Tie-breaks, with sheets that make two tiles alike --------------------------

// Replaces pictures through the override folder for one test.
class OverrideTest : public BoardTest {
 protected:
  void SetUp() override {
    folder_ =
        std::filesystem::temp_directory_path() / ("velmora-override-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    SetPictureOverrideFolder(folder_.string());
  }
  void TearDown() override {
    SetPictureOverrideFolder("");
    std::filesystem::remove_all(folder_);
  }
  void Override(int id, const Image& picture) {
    ASSERT_TRUE(WriteBmpFile(picture, (folder_ / (std::to_string(id) + ".bmp")).string()));
  }
  static Image WithTileCopied(int sheet_id, int size, int from_row, int from_column, int to_row,
                              int to_column) {
    Image sheet = Picture(sheet_id);
    const Image tile = SheetTile(sheet_id, from_row, from_column, size);
    Paste(sheet, tile, to_column * size, to_row * size);
    return sheet;
  }

  std::filesystem::path folder_;
};

TEST_F(OverrideTest, ASlotMatchingInTwoRowsIsReportedWithTheUpperRow) {
  Override(picture_id::kSmallTileSheet,
           WithTileCopied(picture_id::kSmallTileSheet, 16, 3, 2, 1, 2));
  MakeStage();
  Paste(board_, SheetTile(picture_id::kSmallTileSheet, 3, 2, 16), kOx + kSlotLefts[0], kOy + 41);
  Use().ReadSlotTiles();
  ASSERT_EQ(g_slotTiles.size(), 1u);
  EXPECT_EQ(g_slotTiles[0].row, 2);
  EXPECT_EQ(g_slotTiles[0].column, 3);
}

TEST_F(OverrideTest, WithinARowTheLeftmostColumnWins) {
  Override(picture_id::kSmallTileSheet,
           WithTileCopied(picture_id::kSmallTileSheet, 16, 2, 4, 2, 1));
  MakeStage();
  Paste(board_, SheetTile(picture_id::kSmallTileSheet, 2, 4, 16), kOx + kSlotLefts[0], kOy + 41);
  Use().ReadSlotTiles();
  ASSERT_EQ(g_slotTiles.size(), 1u);
  EXPECT_EQ(g_slotTiles[0].row, 3);
  EXPECT_EQ(g_slotTiles[0].column, 2);
}

TEST_F(OverrideTest, AnItemPlaceShowingTheHolderIsAMarkerEvenIfATileMatches) {
  const Image tile = SheetTile(picture_id::kLargeTileSheet, 0, 0, 29);
  Override(picture_id::kEmptyHolder, tile);
  MakeStage();
  PasteCentred(board_, picture_id::kKnob, kKnobs[0].x, kKnobs[0].y);
  const Point place = KnobPlace(kKnobs[0]);
  Paste(board_, tile, place.x, place.y);
  ReadItems(Use());
  ASSERT_EQ(g_itemTiles.size(), 1u);
  EXPECT_TRUE(g_itemTiles[0].marker);
  EXPECT_EQ(g_itemTiles[0].row, 0);
  EXPECT_EQ(g_itemTiles[0].column, 0);
}

// A knob picture that also matches the blanking painted over a found knob
// would be found again at the same place for ever; it is reported once.
TEST_F(OverrideTest, AKnobThatMatchesItsOwnBlankingIsStillReportedOnce) {
  // White with a green ring: exactly what the blanking paints at its centre.
  Image ringed_knob(17, 17, 0xFFFFFF);
  DrawFrame(ringed_knob, 3, 3, 13, 13, 0x00FF00);
  Override(picture_id::kKnob, ringed_knob);
  MakeStage();
  PasteCentred(board_, ringed_knob, kKnobs[0].x, kKnobs[0].y);
  Use().ReadKnobs();
  EXPECT_EQ(g_knobs.size(), 1u);
}

}  // namespace
}  // namespace velmora::testing
