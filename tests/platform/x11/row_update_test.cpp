#include "platform/x11/row_update.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/desktop.h"
#include "platform/x11/bgrx_conversion.h"

namespace velmora::x11 {
namespace {

constexpr int kWidth = 37;  // not a multiple of the converters' 16 pixels
constexpr int kHeight = 11;

std::vector<uint8_t> RawBlock() {
  std::vector<uint8_t> raw(static_cast<size_t>(kWidth) * kHeight * 4);
  for (size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<uint8_t>(i * 31 + 7);
  return raw;
}

uint8_t* PixelOf(std::vector<uint8_t>& raw, int x, int y) {
  return raw.data() + (static_cast<size_t>(y) * kWidth + x) * 4;
}

// What a whole conversion of `raw` with `black` painted gives.
Image Converted(const std::vector<uint8_t>& raw, const std::vector<Rect>& black) {
  Image picture(kWidth, kHeight);
  CopyBgrxIntoImage(raw.data(), kWidth * 4, kWidth, kHeight, &picture, 0, 0);
  PaintBlack(black, &picture);
  return picture;
}

struct RowCase {
  const char* what;
  std::vector<Rect> black;
  std::function<void(std::vector<uint8_t>&)> change;
  bool changed;
};

TEST(UpdateConvertedRowsTest, ConvertsWhatChangedAndTellsExactlyWhetherAPixelDid) {
  const RowCase cases[] = {
      {"nothing", {}, [](std::vector<uint8_t>&) {}, false},
      {"one pixel's blue", {}, [](std::vector<uint8_t>& r) { PixelOf(r, 36, 10)[0] ^= 1; }, true},
      {"one pixel in the first row",
       {},
       [](std::vector<uint8_t>& r) { PixelOf(r, 0, 0)[2] ^= 0x80; },
       true},
      {"only the unused byte",
       {},
       [](std::vector<uint8_t>& r) { PixelOf(r, 5, 5)[3] ^= 0xFF; },
       false},
      {"under a blacked rectangle",
       {{4, 2, 10, 6}},
       [](std::vector<uint8_t>& r) { PixelOf(r, 9, 5)[1] ^= 0x10; },
       false},
      {"beside a blacked rectangle",
       {{4, 2, 10, 6}},
       [](std::vector<uint8_t>& r) { PixelOf(r, 10, 5)[1] ^= 0x10; },
       true},
      {"every row",
       {{-5, -5, 3, 100}},
       [](std::vector<uint8_t>& r) {
         for (int y = 0; y < kHeight; ++y) PixelOf(r, 20, y)[0] ^= 0x40;
       },
       true},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<uint8_t> previous = RawBlock();
    std::vector<uint8_t> current = previous;
    c.change(current);
    for (const bool with_previous : {true, false}) {
      SCOPED_TRACE(with_previous ? "from the last rows" : "without them");
      Image picture = Converted(previous, c.black);
      EXPECT_EQ(UpdateConvertedRows(current.data(), with_previous ? previous.data() : nullptr,
                                    kWidth, kHeight, c.black, &picture),
                c.changed);
      EXPECT_TRUE(picture == Converted(current, c.black));
    }
  }
}

TEST(UpdateConvertedRowsTest, WithoutTheLastRowsAStalePictureIsMadeWhole) {
  const std::vector<uint8_t> raw = RawBlock();
  Image picture(kWidth, kHeight, 0x123456);
  EXPECT_TRUE(UpdateConvertedRows(raw.data(), nullptr, kWidth, kHeight, {}, &picture));
  EXPECT_TRUE(picture == Converted(raw, {}));
}

TEST(UpdateConvertedRowsTest, PictureOfAnotherSizeIsLeftAlone) {
  const std::vector<uint8_t> raw = RawBlock();
  Image picture(kWidth + 1, kHeight, 0x123456);
  const Image before = picture;
  EXPECT_FALSE(UpdateConvertedRows(raw.data(), nullptr, kWidth, kHeight, {}, &picture));
  EXPECT_TRUE(picture == before);
}

}  // namespace
}  // namespace velmora::x11
