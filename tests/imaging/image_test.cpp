#include "imaging/image.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora {
namespace {

TEST(ImageTest, LayoutIsBottomUpBgrWithPaddedRows) {
  Image img(30, 2);
  EXPECT_EQ(img.stride(), 92);
  EXPECT_EQ(img.size_bytes(), 184u);
  img.SetPixel(0, 1, MakeColor(1, 2, 3));  // bottom row, first in memory
  EXPECT_EQ(img.bits()[0], 3);             // blue
  EXPECT_EQ(img.bits()[1], 2);             // green
  EXPECT_EQ(img.bits()[2], 1);             // red
  EXPECT_EQ(img.GetPixel(0, 1), MakeColor(1, 2, 3));
}

TEST(ImageTest, EmptyAndOutOfRange) {
  EXPECT_TRUE(Image().empty());
  EXPECT_TRUE(Image(0, 5).empty());
  EXPECT_TRUE(Image(5, -1).empty());
  Image img(2, 2, 0xFFFFFF);
  img.SetPixel(5, 5, 0);  // ignored
  EXPECT_EQ(img.GetPixel(5, 5), 0u);
  EXPECT_EQ(img.GetPixel(1, 1), 0xFFFFFFu);
}

TEST(ImageTest, SizesBeyondTheLimitsGiveTheEmptyPicture) {
  struct Case {
    int width;
    int height;
    bool empty;
  };
  const Case cases[] = {
      {Image::kMaxSide, 1, false},
      {Image::kMaxSide + 1, 1, true},
      {1, Image::kMaxSide + 1, true},
      {Image::kMaxSide, Image::kMaxSide, true},  // too many pixels in all
      {2147483647, 2147483647, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Image(c.width, c.height).empty(), c.empty) << c.width << " x " << c.height;
  }
}

// A picture is made in memory that another one just gave back, so a byte the
// fill leaves unwritten shows the old picture's bytes instead of passing as 0.
TEST(ImageTest, EveryPixelTakesTheFillAndThePaddingIsZero) {
  const ColorRef fills[] = {0x000000, 0xFFFFFF, 0x123456, 0x010000, 0x000001};
  for (ColorRef fill : fills) {
    for (int width = 1; width <= 13; ++width) {
      SCOPED_TRACE("fill " + std::to_string(fill) + ", width " + std::to_string(width));
      const int height = 3;
      { Image dirty(width, height, 0xABABAB); }
      const Image img(width, height, fill);
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) ASSERT_EQ(img.GetPixel(x, y), fill) << x << ", " << y;
        for (int k = width * 3; k < img.stride(); ++k) ASSERT_EQ(img.Row(y)[k], 0) << "byte " << k;
      }
    }
  }
}

TEST(ImageTest, CopiesAreDeep) {
  Image a(3, 3, 0x123456);
  Image b = a;
  b.SetPixel(1, 1, 0);
  EXPECT_EQ(a.GetPixel(1, 1), 0x123456u);
  EXPECT_NE(a, b);
}

}  // namespace
}  // namespace velmora
