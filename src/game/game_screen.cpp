#include "game/game_screen.h"

#include "game/picture_ids.h"
#include "imaging/bitmap_ops.h"

namespace velmora {

GameScreen::GameScreen(Desktop& desktop)
    : desktop_(desktop),
      smallTileSheet_(LoadResourceBitmap(picture_id::kSmallTileSheet)),
      largeTileSheet_(LoadResourceBitmap(picture_id::kLargeTileSheet)),
      alertDish_(LoadResourceBitmap(picture_id::kAlertDish)),
      baseTiles_(LoadResourceBitmap(picture_id::kBaseTiles)),
      flavourTiles_(LoadResourceBitmap(picture_id::kFlavourTiles)),
      plainDish_(LoadResourceBitmap(picture_id::kPlainDish)),
      knob_(LoadResourceBitmap(picture_id::kKnob)) {}

// The snapshot is the last picture of this screen's game window; it goes with
// the screen that took it.
GameScreen::~GameScreen() {
  g_windowSnapshot = Image();
}

}  // namespace velmora
