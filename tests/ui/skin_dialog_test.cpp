#include "ui/skin_dialog.h"

#include <gtest/gtest.h>

#include "app/play_cycle.h"
#include "imaging/bitmap_ops.h"
#include "ui_fixture.h"

namespace velmora {
namespace {

using testing::DifferenceBox;
using testing::PixelAt;
using testing::Render;

// The bare skinned dialog at the skin's size, with its buttons out of the
// way so that every pixel is skin or text.
class BareSkinDialog : public CSkinDialog {
 public:
  BareSkinDialog() {
    InitSkinDialog();
    for (CBitmapBtn* b :
         {&autoPlayButton(), &playHintButton(), &showHintButton(), &collapseButton()}) {
      b->hide();
    }
    setFixedSize(227, 328);
    RecomputeStatusRects();
  }
  void Collapse(int client_height) {
    SetExpanded(false, kCollapseOffset);
    setFixedSize(227, client_height);
    RecomputeStatusRects();
  }
};

QRect ToQRect(const Rect& r) {
  return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

class SkinDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    skin_ = LoadResourceBitmap(156);
    ASSERT_EQ(GetBitmapSize(skin_), (Size{227, 328}));
  }
  Image skin_;
};

TEST_F(SkinDialogTest, ClientAreaIsTheSkin) {
  BareSkinDialog dialog;
  const QImage image = Render(dialog);
  ASSERT_EQ(image.size(), QSize(227, 328));
  int mismatches = 0;
  for (int y = 0; y < 328; ++y) {
    for (int x = 0; x < 227; ++x) mismatches += PixelAt(image, x, y) != skin_.GetPixel(x, y);
  }
  EXPECT_EQ(mismatches, 0);
}

TEST_F(SkinDialogTest, StatusRectanglesAtTheExpandedSize) {
  BareSkinDialog dialog;
  const Rect expected[] = {{9, 309, 152, 326},   {168, 309, 227, 324}, {9, 190, 111, 203},
                           {112, 190, 222, 203}, {9, 208, 111, 223},   {112, 203, 222, 218}};
  for (int i = 0; i < kStatusTextCount; ++i) EXPECT_EQ(dialog.StatusRect(i), expected[i]) << i;
}

TEST_F(SkinDialogTest, EachTextIsDrawnInsideItsRectangleOnly) {
  const char* texts[] = {"Game Not Found",  "00:01:02", "Games: 0",
                         "Screen: 5:10,20", "Wins: 0",  "spare"};
  BareSkinDialog dialog;
  const QImage blank = Render(dialog);
  for (int i = 0; i < kStatusTextCount; ++i) {
    SCOPED_TRACE(texts[i]);
    BareSkinDialog with_text;
    ASSERT_TRUE(with_text.SetStatusText(i, texts[i], true));
    const QRect changed = DifferenceBox(blank, Render(with_text));
    ASSERT_FALSE(changed.isNull()) << "the text is drawn";
    EXPECT_TRUE(ToQRect(with_text.StatusRect(i)).contains(changed))
        << "changed " << changed.x() << "," << changed.y() << " " << changed.width() << "x"
        << changed.height();
  }
}

TEST_F(SkinDialogTest, TextIsBlackArialAtThirteenPixels) {
  BareSkinDialog dialog;
  dialog.SetStatusText(2, "Games: 0", true);
  const QImage image = Render(dialog);
  int dark = 0;
  for (int y = 190; y < 203; ++y) {
    for (int x = 9; x < 111; ++x) {
      const ColorRef c = PixelAt(image, x, y);
      dark += RedOf(c) < 60 && GreenOf(c) < 60 && BlueOf(c) < 60;
    }
  }
  EXPECT_GT(dark, 20) << "black strokes, smoothed at their edges";
  const QFont font = StatusTextFont();
  EXPECT_EQ(font.pixelSize(), 13);
  const QString family = QFontInfo(font).family();
  EXPECT_TRUE(family == "Arial" || family == "Liberation Sans") << family.toStdString();
}

TEST_F(SkinDialogTest, IndexOutsideTheSixSlotsIsRefused) {
  BareSkinDialog dialog;
  EXPECT_FALSE(dialog.SetStatusText(6, "x", true));
  EXPECT_FALSE(dialog.SetStatusText(-1, "x", true));
  EXPECT_TRUE(dialog.SetStatusText(5, "x", false));
  EXPECT_EQ(dialog.StatusText(5), QString("x"));
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(dialog.StatusText(i).isEmpty());
}

TEST_F(SkinDialogTest, CollapsedWindowShowsTheSkinFromRow232) {
  BareSkinDialog dialog;
  dialog.Collapse(96);
  EXPECT_EQ(dialog.StatusRect(0), (Rect{9, 77, 152, 94}));
  EXPECT_EQ(dialog.StatusRect(2), (Rect{9, -42, 111, -29}));
  const QImage image = Render(dialog);
  ASSERT_EQ(image.size(), QSize(227, 96));
  int mismatches = 0;
  for (int y = 0; y < 96; ++y) {
    for (int x = 0; x < 227; ++x) mismatches += PixelAt(image, x, y) != skin_.GetPixel(x, 232 + y);
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace velmora
