#include "scene.h"

#include "game/recognition_state.h"
#include "game/window_search.h"

namespace velmora::testing {

Image Picture(int id) {
  Image picture = LoadResourceBitmap(id);
  EXPECT_FALSE(picture.empty()) << "picture " << id << " is missing";
  return picture;
}

void Paste(Image& canvas, const Image& picture, int left, int top) {
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      canvas.SetPixel(left + x, top + y, picture.GetPixel(x, y));
    }
  }
}

void PasteCentred(Image& canvas, const Image& picture, int x, int y) {
  Paste(canvas, picture, x - picture.width() / 2, y - picture.height() / 2);
}

void PasteCentred(Image& canvas, int id, int x, int y) {
  PasteCentred(canvas, Picture(id), x, y);
}

void FillRect(Image& canvas, const Rect& r, ColorRef colour) {
  for (int y = r.top; y <= r.bottom; ++y) {
    for (int x = r.left; x <= r.right; ++x) canvas.SetPixel(x, y, colour);
  }
}

Image SheetTile(int sheet_id, int row, int column, int size) {
  Image tile;
  CropBitmap(Picture(sheet_id), size * column, size * row, size * column + size - 1,
             size * row + size - 1, &tile);
  return tile;
}

Stage::Stage(const std::string& class_name, Rect r) : rect(r) {
  ResetRecognitionState();
  g_lockedGameWindow = kNoWindow;
  window = desktop.AddWindow(class_name, "Velmora practice", rect);
  desktop.Activate(window);
  screen = std::make_unique<GameScreen>(desktop);
}

Stage::~Stage() {
  screen.reset();
  g_lockedGameWindow = kNoWindow;
  ResetRecognitionState();
}

void Stage::Show(const Image& content) {
  desktop.SetContent(window, content);
}

Image Stage::Canvas() const {
  return Image(rect.Width(), rect.Height(), kBackdrop);
}

Image BoardCanvas(int width, int height, int ox, int oy) {
  Image canvas(width, height, kBackdrop);
  Paste(canvas, Picture(picture_id::kEmptyPlank), ox - 70, oy + 155);
  PasteCentred(canvas, picture_id::kCornerBoard, ox, oy);
  return canvas;
}

}  // namespace velmora::testing
