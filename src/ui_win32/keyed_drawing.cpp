#include "ui_win32/keyed_drawing.h"

#include <cstring>

#include "ui_win32/gdi_bitmap.h"

namespace velmora::win32 {

void DrawKeyedPicture(HDC dc, const KeyedPicture& picture, Point at) {
  if (picture.empty()) return;
  const Image& pixels = picture.pixels;
  void* bits = nullptr;
  HBITMAP canvas = CreateDibLike(pixels, &bits);
  if (canvas == nullptr) return;
  HDC memory = CreateCompatibleDC(dc);
  if (memory == nullptr) {
    DeleteObject(canvas);
    return;
  }
  HGDIOBJ previous = SelectObject(memory, canvas);
  // What lies below, overwritten where the picture is opaque: a stretch with
  // a colour key or a mask through raster operations would blend or lose
  // the pixels at the edges.
  BitBlt(memory, 0, 0, pixels.width(), pixels.height(), dc, at.x, at.y, SRCCOPY);
  GdiFlush();
  auto* canvas_bytes = static_cast<uint8_t*>(bits);
  for (int y = 0; y < pixels.height(); ++y) {
    const uint8_t* source = pixels.Row(y);
    uint8_t* target = canvas_bytes + (pixels.Row(y) - pixels.bits());
    for (int x = 0; x < pixels.width(); ++x) {
      if (picture.IsOpaque(x, y)) std::memcpy(target + 3 * x, source + 3 * x, 3);
    }
  }
  BitBlt(dc, at.x, at.y, pixels.width(), pixels.height(), memory, 0, 0, SRCCOPY);
  SelectObject(memory, previous);
  DeleteDC(memory);
  DeleteObject(canvas);
}

}  // namespace velmora::win32
