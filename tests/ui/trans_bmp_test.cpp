#include "ui/trans_bmp.h"

#include <gtest/gtest.h>

#include <QPainter>

#include "imaging/bitmap_ops.h"
#include "ui_fixture.h"

namespace velmora {
namespace {

using testing::MismatchesWithPicture;
using testing::PixelAt;

constexpr ColorRef kBlue = MakeColor(0, 0, 255);
constexpr ColorRef kWhite = 0xFFFFFF;

QImage Background(int width, int height, ColorRef colour) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(QColor(RedOf(colour), GreenOf(colour), BlueOf(colour)));
  return image;
}

TEST(TransBmpTest, GemOnBlueLeavesTheBlueAroundIt) {
  const Image gem = LoadResourceBitmap(158);
  ASSERT_EQ(GetBitmapSize(gem), (Size{23, 23}));
  QImage canvas = Background(40, 40, kBlue);
  {
    QPainter painter(&canvas);
    CTransBmp(gem).DrawTransparent(painter, 5, 7);
  }
  EXPECT_EQ(MismatchesWithPicture(canvas, gem, QPoint(5, 7), /*skip_white=*/true), 0);
  int white_seen = 0;
  for (int y = 0; y < gem.height(); ++y) {
    for (int x = 0; x < gem.width(); ++x) {
      if (gem.GetPixel(x, y) != kWhite) continue;
      ++white_seen;
      EXPECT_EQ(PixelAt(canvas, 5 + x, 7 + y), kBlue) << x << "," << y;
    }
  }
  EXPECT_GT(white_seen, 0) << "the gem picture has a white surround";
  EXPECT_EQ(PixelAt(canvas, 4, 7), kBlue);
  EXPECT_EQ(PixelAt(canvas, 28, 30), kBlue);
}

TEST(TransBmpTest, MaskIsSetExactlyOnPureWhite) {
  Image picture(3, 1, kWhite);
  picture.SetPixel(1, 0, MakeColor(255, 255, 254));
  picture.SetPixel(2, 0, 0x000000);
  const QImage mask = CTransBmp(picture).CreateMask();
  ASSERT_EQ(mask.size(), QSize(3, 1));
  EXPECT_EQ(mask.pixelIndex(0, 0), 1);
  EXPECT_EQ(mask.pixelIndex(1, 0), 0) << "almost white is opaque";
  EXPECT_EQ(mask.pixelIndex(2, 0), 0);
}

TEST(TransBmpTest, StretchedKeepsWhiteTransparentAndFillsTheTarget) {
  // Left half red, right half white: shrunk to half size the left stays red,
  // the right shows the background.
  Image picture(40, 20, kWhite);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) picture.SetPixel(x, y, MakeColor(255, 0, 0));
  }
  QImage canvas = Background(30, 20, kBlue);
  {
    QPainter painter(&canvas);
    CTransBmp(picture).DrawTransparentStretched(painter, 2, 3, 20, 10);
  }
  EXPECT_EQ(PixelAt(canvas, 2, 3), MakeColor(255, 0, 0));
  EXPECT_EQ(PixelAt(canvas, 10, 12), MakeColor(255, 0, 0));
  EXPECT_EQ(PixelAt(canvas, 21, 12), kBlue);
  EXPECT_EQ(PixelAt(canvas, 2, 13), kBlue) << "nothing below the target rectangle";
  EXPECT_EQ(PixelAt(canvas, 22, 3), kBlue) << "nothing right of it";
}

TEST(TransBmpTest, ShrinkingAveragesThePixelsItCovers) {
  // Alternating black and dark grey columns shrunk to a quarter average to a
  // grey between the two, not to one of them.
  Image picture(40, 4, 0x000000);
  for (int y = 0; y < 4; ++y) {
    for (int x = 1; x < 40; x += 2) picture.SetPixel(x, y, MakeColor(100, 100, 100));
  }
  QImage canvas = Background(10, 1, kBlue);
  {
    QPainter painter(&canvas);
    CTransBmp(picture).DrawTransparentStretched(painter, 0, 0, 10, 1);
  }
  const int red = RedOf(PixelAt(canvas, 5, 0));
  EXPECT_GT(red, 25);
  EXPECT_LT(red, 75);
}

TEST(TransBmpTest, EmptyPictureDrawsNothing) {
  QImage canvas = Background(5, 5, kBlue);
  {
    QPainter painter(&canvas);
    CTransBmp empty{Image()};
    EXPECT_TRUE(empty.empty());
    empty.DrawTransparent(painter, 0, 0);
    empty.DrawTransparentStretched(painter, 0, 0, 5, 5);
  }
  EXPECT_EQ(PixelAt(canvas, 2, 2), kBlue);
}

}  // namespace
}  // namespace velmora
