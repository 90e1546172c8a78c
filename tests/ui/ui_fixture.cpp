#include "ui_fixture.h"

#include <QPixmap>

#include "settings/settings_path.h"
#include "support/process_state_guard.h"
#include "view/hint_display_model.h"

namespace velmora::testing {

void ResetProgramState() {
  SetSettingsFilePathForProcess("/nonexistent/velmora-ui-test/Tarnwick.ini");
  ResetProcessState();
  ResetHintDisplayState();
}

void MainWindowFixture::SetUp() {
  ResetProgramState();
  window_ = std::make_unique<CBaseTemplateDlg>(desktop_);
  window_->InitDialog();
}

void MainWindowFixture::TearDown() {
  window_.reset();
  ResetProgramState();
}

Image MarkedPicture(int width, int height, ColorRef fill, ColorRef corner) {
  Image picture(width, height, fill);
  picture.SetPixel(0, 0, corner);
  return picture;
}

ColorRef PixelAt(const QImage& image, int x, int y) {
  const QRgb rgb = image.pixel(x, y);
  return MakeColor(static_cast<uint8_t>(qRed(rgb)), static_cast<uint8_t>(qGreen(rgb)),
                   static_cast<uint8_t>(qBlue(rgb)));
}

QImage Render(QWidget& widget) {
  // The client area only: the main window's menu bar sits above it.
  return widget.grab(widget.contentsRect()).toImage().convertToFormat(QImage::Format_RGB32);
}

QRect DifferenceBox(const QImage& a, const QImage& b) {
  QRect box;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) != b.pixel(x, y)) box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

int MismatchesWithPicture(const QImage& image, const Image& picture, QPoint at, bool skip_white) {
  int mismatches = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const ColorRef expected = picture.GetPixel(x, y);
      if (skip_white && expected == 0xFFFFFF) continue;
      if (PixelAt(image, at.x() + x, at.y() + y) != expected) ++mismatches;
    }
  }
  return mismatches;
}

}  // namespace velmora::testing
