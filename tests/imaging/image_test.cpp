#include "imaging/image.h"

#include <gtest/gtest.h>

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

TEST(ImageTest, CopiesAreDeep) {
  Image a(3, 3, 0x123456);
  Image b = a;
  b.SetPixel(1, 1, 0);
  EXPECT_EQ(a.GetPixel(1, 1), 0x123456u);
  EXPECT_NE(a, b);
}

}  // namespace
}  // namespace velmora
