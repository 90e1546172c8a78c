#include "platform/x11/bgrx_conversion.h"

#include <gtest/gtest.h>

#include <vector>

namespace velmora::x11 {
namespace {

// A width x height block of 32-bit pixels whose colour encodes its position,
// with `pad` unused bytes at the end of each row.
struct Block {
  int width;
  int height;
  int pad;
  std::vector<uint8_t> bytes;

  Block(int w, int h, int p) : width(w), height(h), pad(p) {
    bytes.assign(static_cast<size_t>(stride()) * h, 0xEE);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        uint8_t* px = bytes.data() + y * stride() + x * 4;
        const ColorRef c = ColorAt(x, y);
        px[0] = BlueOf(c);
        px[1] = GreenOf(c);
        px[2] = RedOf(c);
        px[3] = 0x77;  // the unused byte must not leak into the picture
      }
    }
  }
  int stride() const { return width * 4 + pad; }
  static ColorRef ColorAt(int x, int y) {
    return MakeColor(static_cast<uint8_t>(x * 7 + 1), static_cast<uint8_t>(y * 13 + 2),
                     static_cast<uint8_t>(x * 3 + y * 5 + 3));
  }
};

struct PlacementCase {
  const char* name;
  int block_width, block_height, pad;
  int image_width, image_height;
  int dest_x, dest_y;
};

// Widths around the groups of sixteen and of four pixels of the fast paths,
// and blocks that reach past each edge of the picture.
constexpr PlacementCase kPlacements[] = {
    {"one pixel", 1, 1, 0, 1, 1, 0, 0},
    {"three wide", 3, 2, 0, 3, 2, 0, 0},
    {"four wide", 4, 3, 0, 4, 3, 0, 0},
    {"five wide", 5, 3, 0, 5, 3, 0, 0},
    {"thirty wide padded rows", 30, 2, 8, 30, 2, 0, 0},
    {"sixteen wide", 16, 2, 0, 16, 2, 0, 0},
    {"twenty-three wide", 23, 2, 0, 23, 2, 0, 0},
    {"fifty wide padded rows", 50, 3, 12, 50, 3, 0, 0},
    {"wide block offset by one", 70, 4, 0, 80, 6, 1, 1},
    {"offset inside", 7, 5, 0, 20, 12, 6, 4},
    {"past the left and top", 9, 6, 4, 10, 10, -3, -2},
    {"past the right and bottom", 9, 6, 0, 10, 10, 5, 7},
    {"wholly outside", 4, 4, 0, 10, 10, 20, 20},
};

TEST(CopyBgrxIntoImageTest, PlacesEveryPixelAndLeavesTheRestAlone) {
  constexpr ColorRef kUntouched = 0x123456;
  for (const PlacementCase& c : kPlacements) {
    SCOPED_TRACE(c.name);
    const Block block(c.block_width, c.block_height, c.pad);
    Image image(c.image_width, c.image_height, kUntouched);
    CopyBgrxIntoImage(block.bytes.data(), block.stride(), block.width, block.height, &image,
                      c.dest_x, c.dest_y);
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const int bx = x - c.dest_x;
        const int by = y - c.dest_y;
        const bool covered = bx >= 0 && by >= 0 && bx < block.width && by < block.height;
        ASSERT_EQ(image.GetPixel(x, y), covered ? Block::ColorAt(bx, by) : kUntouched)
            << "at " << x << "," << y;
      }
    }
  }
}

TEST(CopyBgrxIntoImageTest, KeepsRowPaddingZeroAndRowsBottomUp) {
  const Block block(5, 2, 0);
  Image image(5, 2);
  CopyBgrxIntoImage(block.bytes.data(), block.stride(), 5, 2, &image, 0, 0);
  // Stride 16 for 15 bytes of pixels; the bottom row (y = 1) comes first.
  ASSERT_EQ(image.stride(), 16);
  EXPECT_EQ(image.bits()[0], BlueOf(Block::ColorAt(0, 1)));
  EXPECT_EQ(image.bits()[15], 0);
  EXPECT_EQ(image.bits()[31], 0);
}

}  // namespace
}  // namespace velmora::x11
