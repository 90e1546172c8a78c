#include "ui/trans_bmp.h"

#include "imaging/keyed_scaling.h"
#include "ui/qt_image.h"

namespace velmora {

namespace {

bool IsPureWhite(QRgb pixel) {
  return (pixel & 0x00FFFFFFu) == 0x00FFFFFFu;
}

}  // namespace

void CTransBmp::SetPicture(const Image& picture) {
  SetPicture(ToQImage(picture));
}

void CTransBmp::SetPicture(const QImage& picture) {
  if (picture.isNull()) {
    keyed_ = QImage();
    return;
  }
  const QImage opaque = picture.convertToFormat(QImage::Format_RGB32);
  keyed_ = QImage(opaque.size(), QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < opaque.height(); ++y) {
    const auto* source = reinterpret_cast<const QRgb*>(opaque.constScanLine(y));
    auto* target = reinterpret_cast<QRgb*>(keyed_.scanLine(y));
    for (int x = 0; x < opaque.width(); ++x) {
      target[x] = IsPureWhite(source[x]) ? 0u : (source[x] | 0xFF000000u);
    }
  }
}

QImage CTransBmp::CreateMask() const {
  if (keyed_.isNull()) return QImage();
  QImage mask(keyed_.size(), QImage::Format_Mono);
  mask.setColor(0, qRgb(0, 0, 0));
  mask.setColor(1, qRgb(255, 255, 255));
  for (int y = 0; y < keyed_.height(); ++y) {
    const auto* source = reinterpret_cast<const QRgb*>(keyed_.constScanLine(y));
    for (int x = 0; x < keyed_.width(); ++x) {
      mask.setPixel(x, y, qAlpha(source[x]) == 0 ? 1 : 0);
    }
  }
  return mask;
}

void CTransBmp::DrawTransparent(QPainter& painter, int x, int y) const {
  if (keyed_.isNull()) return;
  painter.drawImage(QPoint(x, y), keyed_);
}

void CTransBmp::DrawTransparentStretched(QPainter& painter, int x, int y, int width,
                                         int height) const {
  if (keyed_.isNull() || width <= 0 || height <= 0) return;
  if (width == keyed_.width() && height == keyed_.height()) {
    painter.drawImage(QPoint(x, y), keyed_);
    return;
  }
  // Scaled by the program's own scaler, not the toolkit's, so that every
  // window shows the same pixels.
  Image picture(keyed_.width(), keyed_.height(), 0xFFFFFF);
  for (int row = 0; row < keyed_.height(); ++row) {
    const auto* source = reinterpret_cast<const QRgb*>(keyed_.constScanLine(row));
    for (int column = 0; column < keyed_.width(); ++column) {
      const QRgb pixel = source[column];
      if (qAlpha(pixel) == 0) continue;
      picture.SetPixel(column, row, MakeColor(qRed(pixel), qGreen(pixel), qBlue(pixel)));
    }
  }
  painter.drawImage(QPoint(x, y), ToQImage(ScaleKeyedPicture(picture, Size{width, height})));
}

}  // namespace velmora
