#include "ui/qt_image.h"

#include "imaging/bitmap_ops.h"

namespace velmora {

QImage ToQImage(const Image& image) {
  if (image.empty()) return QImage();
  QImage out(image.width(), image.height(), QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    const uint8_t* source = image.Row(y);
    auto* target = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const uint8_t* bgr = source + 3 * x;
      target[x] = qRgb(bgr[2], bgr[1], bgr[0]);
    }
  }
  return out;
}

QImage ToQImage(const KeyedPicture& picture) {
  if (picture.empty()) return QImage();
  const Image& pixels = picture.pixels;
  QImage out(pixels.width(), pixels.height(), QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < pixels.height(); ++y) {
    const uint8_t* source = pixels.Row(y);
    auto* target = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < pixels.width(); ++x) {
      const uint8_t* bgr = source + 3 * x;
      target[x] = picture.IsOpaque(x, y) ? qRgb(bgr[2], bgr[1], bgr[0]) : 0u;
    }
  }
  return out;
}

QImage LoadResourceQImage(int id) {
  return ToQImage(LoadResourceBitmap(id));
}

}  // namespace velmora
