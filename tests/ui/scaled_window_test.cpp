// Built once per screen resolution (VELMORA_TEST_DPI: 96, 120, 144 or 192
// dots per inch, the toolkit told not to scale the window itself). From 120
// up the high-resolution rule fires; at every resolution the skin must fill
// the client area and each status text must be drawn, visibly, inside its own
// rectangle.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <string>

#include "imaging/bitmap_ops.h"
#include "ui/base_template_dlg.h"
#include "ui_fixture.h"

namespace velmora {
namespace {

using testing::DifferenceBox;
using testing::MismatchesWithPicture;
using testing::Render;

class ScaledWindowTest : public testing::MainWindowFixture {};

int ScreenDpiSum() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return 0;
  return static_cast<int>(screen->logicalDotsPerInchX()) +
         static_cast<int>(screen->logicalDotsPerInchY());
}

TEST_F(ScaledWindowTest, RunsAtTheResolutionItWasBuiltFor) {
  EXPECT_EQ(ScreenDpiSum(), 2 * std::stoi(VELMORA_TEST_DPI));
}

TEST_F(ScaledWindowTest, SkinFillsTheClientArea) {
  EXPECT_EQ(window_->ClientArea().size(), QSize(227, 328));
  EXPECT_EQ(window_->display().geometry().translated(-window_->ClientArea().topLeft()),
            QRect(8, 11, 220, 180));
  // No text anywhere: the strip along the bottom and the stats panel are the
  // skin's own pixels, right to the edges of the client area.
  for (int i = 0; i < kStatusTextCount; ++i) window_->SetStatusText(i, "");
  const QImage image = Render(*window_);
  ASSERT_EQ(image.size(), QSize(227, 328));
  const Image skin = LoadResourceBitmap(kSkinPictureId);
  ASSERT_EQ(skin.width(), 227);
  ASSERT_EQ(skin.height(), 328);
  // Everything but the display and the four buttons.
  const QRect uncovered[] = {QRect(0, 0, 227, 11),   QRect(0, 0, 8, 328),
                             QRect(0, 191, 227, 47), QRect(102, 238, 24, 58),
                             QRect(220, 238, 7, 58), QRect(0, 295, 227, 33)};
  for (const QRect& area : uncovered) {
    SCOPED_TRACE(::testing::Message() << "area at " << area.x() << "," << area.y());
    Image part;
    ASSERT_TRUE(CropBitmap(skin, area.left(), area.top(), area.right(), area.bottom(), &part));
    EXPECT_EQ(MismatchesWithPicture(image, part, area.topLeft(), false), 0);
  }
}

TEST_F(ScaledWindowTest, EveryStatusTextIsDrawnInsideItsRectangle) {
  for (int i = 0; i < kStatusTextCount; ++i) window_->SetStatusText(i, "");
  const QImage blank = Render(*window_);
  for (int i = 0; i < kStatusTextCount; ++i) {
    SCOPED_TRACE(i);
    window_->SetStatusText(i, "Wg 88:88");
    const QImage with_text = Render(*window_);
    window_->SetStatusText(i, "");
    const Rect r = window_->StatusRect(i);
    const QRect rect(r.left, r.top, r.right - r.left, r.bottom - r.top);
    const QRect changed = DifferenceBox(blank, with_text);
    ASSERT_FALSE(changed.isNull()) << "the text left no mark: black on black, or off the window";
    EXPECT_TRUE(rect.contains(changed)) << "drawn at " << changed.x() << "," << changed.y() << " "
                                        << changed.width() << "x" << changed.height();
    EXPECT_TRUE(QRect(0, 0, 227, 328).contains(rect));
    // Black text shows only where the skin under it is not black already.
    int dark_on_light = 0;
    for (int y = changed.top(); y <= changed.bottom(); ++y) {
      for (int x = changed.left(); x <= changed.right(); ++x) {
        if (blank.pixel(x, y) != with_text.pixel(x, y) && qGray(blank.pixel(x, y)) > 64) {
          ++dark_on_light;
        }
      }
    }
    EXPECT_GT(dark_on_light, 10);
  }
}

}  // namespace
}  // namespace velmora
