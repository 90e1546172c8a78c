#include "app/game_scenes.h"

#include "imaging/bitmap_ops.h"

namespace velmora::testing {

namespace {

void DrawCorner(Image& page, int id, Point origin) {
  DrawPicture(page, id, origin.x - 9, origin.y - 9);
}

void DrawTile(Image& page, int sheet_id, int tile_size, int row, int column, int x, int y) {
  Image sheet = LoadResourceBitmap(sheet_id);
  Image tile;
  CropBitmap(sheet, column * tile_size, row * tile_size, column * tile_size + tile_size - 1,
             row * tile_size + tile_size - 1, &tile);
  for (int ty = 0; ty < tile.height(); ++ty) {
    for (int tx = 0; tx < tile.width(); ++tx) page.SetPixel(x + tx, y + ty, tile.GetPixel(tx, ty));
  }
}

}  // namespace

Image BlankPage(Size size) {
  return Image(size.width, size.height, kSceneBackground);
}

void DrawPicture(Image& page, int id, int x, int y) {
  const Image picture = LoadResourceBitmap(id);
  for (int py = 0; py < picture.height(); ++py) {
    for (int px = 0; px < picture.width(); ++px) {
      page.SetPixel(x + px, y + py, picture.GetPixel(px, py));
    }
  }
}

Image TitleScreen(Size size, Point origin) {
  Image page = BlankPage(size);
  DrawCorner(page, 177, origin);
  DrawPicture(page, 178, origin.x + 230, origin.y + 201);
  return page;
}

Image ResultScreen(Size size, Point origin, bool won, int stars) {
  Image page = BlankPage(size);
  DrawCorner(page, won ? 183 : 186, origin);
  for (int k = 0; k < stars; ++k) DrawPicture(page, 198, origin.x - 33, origin.y + 95 + 40 * k);
  DrawPicture(page, 184, origin.x + 237, origin.y + 254);
  DrawPicture(page, 187, origin.x + 81, origin.y + 254);
  return page;
}

Image EmptyBoard(Size size, Point origin) {
  Image page = BlankPage(size);
  DrawCorner(page, 157, origin);
  DrawPicture(page, 197, origin.x - 70, origin.y + 155);
  return page;
}

Image BoardWithReadyOrder(Size size, Point origin) {
  Image page = EmptyBoard(size, origin);
  constexpr int kRow = 2, kColumn = 3;
  DrawTile(page, 189, 16, kRow, kColumn, origin.x + 203, origin.y + 41);
  const Point knob{origin.x - 140, origin.y + 300};
  DrawPicture(page, 196, knob.x - 8, knob.y - 8);
  DrawTile(page, 190, 29, kRow, kColumn, knob.x + 21, knob.y - 55);
  return page;
}

}  // namespace velmora::testing
