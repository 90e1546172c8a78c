#include "ui_win32/gdi_bitmap.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "imaging/bitmap_ops.h"

namespace velmora::win32 {

HBITMAP CreateDibLike(const Image& picture, void** bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = picture.width();
  info.bmiHeader.biHeight = picture.height();
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* made_bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &made_bits, nullptr, 0);
  if (bitmap == nullptr || made_bits == nullptr) {
    if (bitmap != nullptr) DeleteObject(bitmap);
    return nullptr;
  }
  *bits = made_bits;
  return bitmap;
}

GdiBitmap::GdiBitmap(const Image& picture) {
  if (picture.empty()) return;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDibLike(picture, &bits);
  if (bitmap == nullptr) return;
  std::memcpy(bits, picture.bits(), picture.size_bytes());
  bitmap_ = bitmap;
  size_ = Size{picture.width(), picture.height()};
}

GdiBitmap GdiBitmap::FromPicture(int id) {
  return GdiBitmap(LoadResourceBitmap(id));
}

GdiBitmap::~GdiBitmap() {
  if (bitmap_ != nullptr) DeleteObject(bitmap_);
}

GdiBitmap::GdiBitmap(GdiBitmap&& other) noexcept
    : bitmap_(std::exchange(other.bitmap_, nullptr)), size_(std::exchange(other.size_, Size{})) {}

GdiBitmap& GdiBitmap::operator=(GdiBitmap&& other) noexcept {
  if (this != &other) {
    if (bitmap_ != nullptr) DeleteObject(bitmap_);
    bitmap_ = std::exchange(other.bitmap_, nullptr);
    size_ = std::exchange(other.size_, Size{});
  }
  return *this;
}

void GdiBitmap::Draw(HDC dc, int x, int y, int src_x, int src_y, int width, int height) const {
  if (bitmap_ == nullptr) return;
  width = std::min(width, size_.width - src_x);
  height = std::min(height, size_.height - src_y);
  if (width <= 0 || height <= 0 || src_x < 0 || src_y < 0) return;
  HDC memory = CreateCompatibleDC(dc);
  if (memory == nullptr) return;
  HGDIOBJ previous = SelectObject(memory, bitmap_);
  BitBlt(dc, x, y, width, height, memory, src_x, src_y, SRCCOPY);
  SelectObject(memory, previous);
  DeleteDC(memory);
}

}  // namespace velmora::win32
