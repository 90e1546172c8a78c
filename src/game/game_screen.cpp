#include "game/game_screen.h"

#include "game/board_preview.h"
#include "game/picture_ids.h"
#include "game/read_memo.h"
#include "imaging/bitmap_ops.h"

namespace velmora {

namespace {

constexpr int kTileRows = 5;
constexpr int kTileColumns = 6;

// The tiles of a sheet of kTileRows x kTileColumns square tiles of `size`.
std::vector<Image> CutSheet(const Image& sheet, int size) {
  std::vector<Image> tiles(kTileRows * kTileColumns);
  for (int r = 0; r < kTileRows; ++r) {
    for (int c = 0; c < kTileColumns; ++c) {
      CropBitmap(sheet, size * c, size * r, size * c + size - 1, size * r + size - 1,
                 &tiles[static_cast<size_t>(r * kTileColumns + c)]);
    }
  }
  return tiles;
}

// `count` square tiles of `size` side by side, `pitch` pixels apart.
std::vector<Image> CutStrip(const Image& strip, int count, int pitch, int size) {
  std::vector<Image> tiles(static_cast<size_t>(count));
  for (int k = 0; k < count; ++k) {
    CropBitmap(strip, pitch * k, 0, pitch * k + size - 1, size - 1, &tiles[static_cast<size_t>(k)]);
  }
  return tiles;
}

}  // namespace

GameScreen::GameScreen(Desktop& desktop)
    : desktop_(desktop),
      smallTiles_(CutSheet(LoadResourceBitmap(picture_id::kSmallTileSheet), 16)),
      largeTiles_(CutSheet(LoadResourceBitmap(picture_id::kLargeTileSheet), 29)),
      baseTileImages_(CutStrip(LoadResourceBitmap(picture_id::kBaseTiles), 5, 25, 25)),
      flavourTileImages_(CutStrip(LoadResourceBitmap(picture_id::kFlavourTiles), 6, 21, 21)),
      alertDish_(LoadResourceBitmap(picture_id::kAlertDish)),
      plainDish_(LoadResourceBitmap(picture_id::kPlainDish)),
      knob_(LoadResourceBitmap(picture_id::kKnob)) {}

// The snapshot is the last picture of this screen's game window; it goes with
// the screen that took it.
GameScreen::~GameScreen() {
  DetachBoardPreview(g_windowSnapshot);
  g_windowSnapshot = Image();
  InvalidateReadMemos();
}

}  // namespace velmora
