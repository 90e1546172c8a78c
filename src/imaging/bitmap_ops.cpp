#include "imaging/bitmap_ops.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "imaging/bmp_file.h"

namespace velmora {

Image g_windowSnapshot;

namespace {

constexpr ColorRef kAreaPen = 0x00FF00;
constexpr ColorRef kWhite = 0xFFFFFF;

// Paints the pixels of the inclusive rectangle that lie inside the picture.
// Bounds are 64-bit so that rectangles near the int limits cannot overflow.
void FillClipped(Image& bitmap, int64_t l, int64_t t, int64_t r, int64_t b, ColorRef color) {
  l = std::max<int64_t>(l, 0);
  t = std::max<int64_t>(t, 0);
  r = std::min<int64_t>(r, bitmap.width() - 1);
  b = std::min<int64_t>(b, bitmap.height() - 1);
  if (l > r || t > b) return;
  const uint8_t bgr[3] = {BlueOf(color), GreenOf(color), RedOf(color)};
  for (int64_t y = t; y <= b; ++y) {
    uint8_t* p = bitmap.Row(static_cast<int>(y)) + l * 3;
    for (int64_t x = l; x <= r; ++x, p += 3) std::memcpy(p, bgr, 3);
  }
}

}  // namespace

Size GetBitmapSize(const Image& bitmap) {
  return Size{bitmap.width(), bitmap.height()};
}

bool CropBitmap(const Image& source, int l, int t, int r, int b, Image* out) {
  if (out == nullptr) return false;
  const int64_t width = static_cast<int64_t>(r) - l + 1;
  const int64_t height = static_cast<int64_t>(b) - t + 1;
  if (source.empty() || width <= 0 || height <= 0 || width > Image::kMaxSide ||
      height > Image::kMaxSide) {
    *out = Image();
    return false;
  }
  // A picture of the crop's size is overwritten where it is, so that a caller
  // cropping the same area at every read (the board preview) does not
  // allocate again; a new one is not cleared first, as every byte of every
  // row is written below.
  const bool reuse = out != &source && out->width() == width && out->height() == height;
  Image fresh;
  if (!reuse) {
    fresh = Image::ForOverwrite(static_cast<int>(width), static_cast<int>(height));
    if (fresh.empty()) {
      *out = Image();
      return false;
    }
  }
  Image& crop = reuse ? *out : fresh;
  const int x0 = std::max(l, 0);
  const int x1 = std::min(r, source.width() - 1);
  const int y0 = std::max(t, 0);
  const int y1 = std::min(b, source.height() - 1);
  const size_t row_bytes = static_cast<size_t>(crop.stride());
  const size_t bytes = x0 <= x1 ? static_cast<size_t>(x1 - x0 + 1) * 3 : 0;
  const size_t offset = x0 <= x1 ? static_cast<size_t>(static_cast<int64_t>(x0) - l) * 3 : 0;
  for (int y = 0; y < crop.height(); ++y) {
    uint8_t* to = crop.Row(y);
    const int64_t from_y = static_cast<int64_t>(y) + t;
    const bool inside = bytes > 0 && from_y >= y0 && from_y <= y1;
    // Black where the source ends, and zero padding.
    if (!inside) {
      std::memset(to, 0, row_bytes);
      continue;
    }
    std::memset(to, 0, offset);
    std::memcpy(to + offset, source.Row(static_cast<int>(from_y)) + static_cast<size_t>(x0) * 3,
                bytes);
    std::memset(to + offset + bytes, 0, row_bytes - offset - bytes);
  }
  if (!reuse) *out = std::move(fresh);
  return true;
}

bool CaptureArea(int l, int t, int r, int b, Image* out) {
  return CropBitmap(g_windowSnapshot, l, t, r, b, out);
}

bool SaveBitmapAsBmp(const Image& bitmap, const std::string& file_name) {
  return WriteBmpFile(bitmap, file_name);
}

void DrawFrame(Image& bitmap, int l, int t, int r, int b, ColorRef pen) {
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  FillClipped(bitmap, l, t, r, t, pen);
  FillClipped(bitmap, l, b, r, b, pen);
  FillClipped(bitmap, l, t, l, b, pen);
  FillClipped(bitmap, r, t, r, b, pen);
}

void DrawFilledFrame(Image& bitmap, int l, int t, int r, int b, ColorRef pen, ColorRef brush) {
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  FillClipped(bitmap, int64_t{l} + 1, int64_t{t} + 1, int64_t{r} - 1, int64_t{b} - 1, brush);
  DrawFrame(bitmap, l, t, r, b, pen);
}

void BlankBitmapArea(Image& bitmap, int l, int t, int r, int b) {
  DrawFilledFrame(bitmap, l, t, r, b, kAreaPen, kWhite);
}

}  // namespace velmora
