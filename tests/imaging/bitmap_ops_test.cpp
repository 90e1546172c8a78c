#include "imaging/bitmap_ops.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "imaging/bmp_file.h"
#include "imaging/test_pictures.h"

namespace velmora {
namespace {

using test::NoisePicture;
using test::ScratchFolder;

constexpr ColorRef kGreen = 0x00FF00;
constexpr ColorRef kWhite = 0xFFFFFF;

// Every pixel of `crop` is the source's pixel at (l + x, t + y), or black
// where that lies outside the source.
void ExpectCropOf(const Image& source, const Image& crop, int l, int t) {
  for (int y = 0; y < crop.height(); ++y) {
    for (int x = 0; x < crop.width(); ++x) {
      const ColorRef want = source.Contains(l + x, t + y) ? source.GetPixel(l + x, t + y) : 0;
      ASSERT_EQ(crop.GetPixel(x, y), want) << "at " << x << ", " << y;
    }
  }
}

TEST(CropBitmapTest, CopiesTheInclusiveRectangle) {
  const Image source = NoisePicture(20, 15, 7);
  struct Case {
    const char* name;
    int l, t, r, b;
  };
  const Case cases[] = {
      {"single pixel", 5, 5, 5, 5},
      {"whole picture", 0, 0, 19, 14},
      {"inside", 3, 2, 12, 9},
      {"over the top-left corner", -2, -1, 1, 1},
      {"over the bottom-right corner", 18, 13, 21, 16},
      {"wholly outside", 100, 100, 102, 101},
      {"wider than the source", -3, 4, 25, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new crop is made in memory another picture just gave back: a byte
    // the crop leaves unwritten shows that picture's 0xAB.
    { Image dirty(c.r - c.l + 1, c.b - c.t + 1, 0xABABAB); }
    Image crop;
    ASSERT_TRUE(CropBitmap(source, c.l, c.t, c.r, c.b, &crop));
    ASSERT_EQ(crop.width(), c.r - c.l + 1);
    ASSERT_EQ(crop.height(), c.b - c.t + 1);
    ExpectCropOf(source, crop, c.l, c.t);
    for (int y = 0; y < crop.height(); ++y) {
      for (int k = crop.width() * 3; k < crop.stride(); ++k) {
        ASSERT_EQ(crop.Row(y)[k], 0) << "padding byte " << k << " of row " << y;
      }
    }
    // Cropped into an older picture of the same size, every byte (row
    // padding included) must come out as in a new one.
    Image reused(crop.width(), crop.height());
    std::fill(reused.bits(), reused.bits() + reused.size_bytes(), uint8_t{0xAB});
    ASSERT_TRUE(CropBitmap(source, c.l, c.t, c.r, c.b, &reused));
    EXPECT_EQ(reused, crop);
  }
}

TEST(CropBitmapTest, NoPictureForAnEmptySourceOrRectangle) {
  const Image source = NoisePicture(20, 15, 7);
  struct Case {
    const char* name;
    const Image* from;
    int l, t, r, b;
  };
  const Image empty;
  const Case cases[] = {
      {"right left of left", &source, 5, 5, 4, 6},
      {"bottom above top", &source, 5, 5, 6, 4},
      {"empty source", &empty, 0, 0, 3, 3},
      {"width overflows", &source, INT_MIN, 0, INT_MAX, 0},
      {"beyond the size limit", &source, 0, 0, Image::kMaxSide, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Image out = NoisePicture(2, 2, 1);
    EXPECT_FALSE(CropBitmap(*c.from, c.l, c.t, c.r, c.b, &out));
    EXPECT_TRUE(out.empty());
  }
}

TEST(CropBitmapTest, OutMayBeTheSource) {
  Image picture = NoisePicture(10, 10, 3);
  const Image original = picture;
  ASSERT_TRUE(CropBitmap(picture, 2, 3, 6, 4, &picture));
  ExpectCropOf(original, picture, 2, 3);
}

TEST(CaptureAreaTest, CropsTheSnapshot) {
  g_windowSnapshot = NoisePicture(40, 30, 9);
  Image capture;
  ASSERT_TRUE(CaptureArea(0, 0, 9, 9, &capture));
  EXPECT_EQ(GetBitmapSize(capture), (Size{10, 10}));
  ExpectCropOf(g_windowSnapshot, capture, 0, 0);
  g_windowSnapshot = Image();
  EXPECT_FALSE(CaptureArea(0, 0, 9, 9, &capture));
  EXPECT_TRUE(capture.empty());
}

TEST(SaveBitmapAsBmpTest, WritesAFileThatReadsBack) {
  ScratchFolder dir("save_bitmap");
  const Image picture = NoisePicture(6, 5, 11);
  ASSERT_TRUE(SaveBitmapAsBmp(picture, dir.path() + "/a.bmp"));
  EXPECT_EQ(ReadBmpFile(dir.path() + "/a.bmp"), picture);
  EXPECT_FALSE(SaveBitmapAsBmp(Image(), dir.path() + "/b.bmp"));
}

struct PixelCase {
  int x, y;
  ColorRef color;
};

void ExpectPixels(const Image& img, std::initializer_list<PixelCase> cases) {
  for (const PixelCase& c : cases) {
    EXPECT_EQ(img.GetPixel(c.x, c.y), c.color) << "at " << c.x << ", " << c.y;
  }
}

TEST(BlankBitmapAreaTest, WhiteInsideAGreenBorder) {
  Image img(30, 30);
  BlankBitmapArea(img, 10, 10, 20, 20);
  ExpectPixels(img, {{10, 10, kGreen},
                     {15, 15, kWhite},
                     {11, 11, kWhite},
                     {19, 19, kWhite},
                     {20, 20, kGreen},
                     {15, 10, kGreen},
                     {10, 15, kGreen},
                     {20, 15, kGreen},
                     {15, 20, kGreen},
                     {9, 9, 0},
                     {21, 21, 0},
                     {21, 15, 0}});
  // Swapped corners mark the same pixels.
  Image swapped(30, 30);
  BlankBitmapArea(swapped, 20, 20, 10, 10);
  EXPECT_EQ(swapped, img);
}

TEST(BlankBitmapAreaTest, ClipsToThePicture) {
  Image img(8, 6);
  BlankBitmapArea(img, -5, -5, 3, 2);
  ExpectPixels(img, {{0, 0, kWhite}, {2, 1, kWhite}, {3, 0, kGreen}, {0, 2, kGreen}, {4, 0, 0}});
  Image far(8, 6);
  BlankBitmapArea(far, INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 8; ++x) ASSERT_EQ(far.GetPixel(x, y), kWhite);
  }
  Image empty;
  BlankBitmapArea(empty, 0, 0, 3, 3);  // nothing to paint, and no crash
  EXPECT_TRUE(empty.empty());
}

TEST(DrawFrameTest, OutlineOnlyAndDegenerateRectangles) {
  const ColorRef pen = 0x123456;
  Image img(10, 10);
  DrawFrame(img, 2, 2, 6, 5, pen);
  ExpectPixels(img, {{2, 2, pen}, {6, 2, pen}, {6, 5, pen}, {2, 5, pen}, {4, 3, 0}, {7, 5, 0}});
  Image dot(10, 10);
  DrawFrame(dot, 5, 5, 5, 5, pen);
  ExpectPixels(dot, {{5, 5, pen}, {4, 5, 0}, {6, 5, 0}, {5, 4, 0}, {5, 6, 0}});
  Image filled(10, 10);
  DrawFilledFrame(filled, 1, 1, 3, 3, pen, kWhite);
  ExpectPixels(filled, {{1, 1, pen}, {2, 2, kWhite}, {3, 3, pen}, {4, 4, 0}});
}

}  // namespace
}  // namespace velmora
