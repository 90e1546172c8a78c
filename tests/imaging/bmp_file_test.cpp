#include "imaging/bmp_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "imaging/test_pictures.h"

namespace velmora {
namespace {

using test::BmpParts;
using test::BuildBmp;
using test::ScratchFolder;

Image Decode(const std::vector<uint8_t>& bytes) {
  return DecodeBmp(bytes.data(), bytes.size());
}

uint32_t U32At(const std::vector<uint8_t>& b, size_t at) {
  uint32_t v = 0;
  std::memcpy(&v, b.data() + at, 4);  // the test machine is little-endian like the format
  return v;
}

Image Gradient(int width, int height) {
  Image img(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      img.SetPixel(x, y,
                   MakeColor(static_cast<uint8_t>(x * 40 + 1), static_cast<uint8_t>(y * 50 + 2),
                             static_cast<uint8_t>(x * 7 + y * 11 + 3)));
    }
  }
  return img;
}

TEST(BmpFileTest, EncodeThenDecodeGivesTheSamePictureForEveryRowPadding) {
  for (int width = 1; width <= 5; ++width) {
    SCOPED_TRACE(width);
    const Image original = Gradient(width, 3);
    const std::vector<uint8_t> bytes = EncodeBmp(original);
    const size_t stride = static_cast<size_t>(Image::StrideFor(width));
    ASSERT_EQ(bytes.size(), 54 + stride * 3);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(U32At(bytes, 2), bytes.size());
    EXPECT_EQ(U32At(bytes, 10), 54u);  // pixels right after the two headers
    EXPECT_EQ(U32At(bytes, 14), 40u);
    EXPECT_EQ(U32At(bytes, 22), 3u);  // positive height: bottom-up
    EXPECT_EQ(bytes[28], 24);
    EXPECT_EQ(U32At(bytes, 30), 0u);  // uncompressed
    // First row in the file is the bottom row of the picture.
    EXPECT_EQ(bytes[54 + 2], RedOf(original.GetPixel(0, 2)));
    EXPECT_EQ(Decode(bytes), original);
  }
}

TEST(BmpFileTest, FileRoundTrip) {
  ScratchFolder dir("bmp_round_trip");
  const std::string path = dir.path() + "/picture.bmp";
  const Image original = Gradient(7, 4);
  ASSERT_TRUE(WriteBmpFile(original, path));
  EXPECT_EQ(ReadBmpFile(path), original);
}

TEST(BmpFileTest, EmptyPictureIsNotWritten) {
  ScratchFolder dir("bmp_empty");
  EXPECT_TRUE(EncodeBmp(Image()).empty());
  EXPECT_FALSE(WriteBmpFile(Image(), dir.path() + "/empty.bmp"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/empty.bmp"));
  EXPECT_FALSE(WriteBmpFile(Gradient(2, 2), dir.path() + "/no/such/folder/x.bmp"));
}

TEST(BmpFileTest, MissingFileOrFolderReadsAsEmpty) {
  ScratchFolder dir("bmp_missing");
  EXPECT_TRUE(ReadBmpFile(dir.path() + "/absent.bmp").empty());
  EXPECT_TRUE(ReadBmpFile(dir.path()).empty());
}

// Every format below shows the same 3 x 2 picture.
const ColorRef kTopRow[3] = {0x0000FF, 0x00FF00, 0xFF0000};
const ColorRef kBottomRow[3] = {0xFFFFFF, 0x000000, 0x808080};

BmpParts Indexed(int bits, bool top_down) {
  BmpParts p;
  p.width = 3;
  p.height = top_down ? -2 : 2;
  p.bits = static_cast<uint16_t>(bits);
  // Palette entries: 0 black, 1 white, then the rest.
  p.palette = {0x000000, 0xFFFFFF, 0x0000FF, 0x00FF00, 0xFF0000, 0x808080};
  if (bits == 1) p.palette.resize(2);
  return p;
}

struct FormatCase {
  const char* name;
  BmpParts parts;
  // Expected picture; formats that cannot show all six colours use their own.
  std::vector<ColorRef> top;
  std::vector<ColorRef> bottom;
};

std::vector<FormatCase> FormatCases() {
  std::vector<FormatCase> cases;
  {
    BmpParts p = Indexed(1, false);
    // Bottom row first in the file: white, black, white; then black, white, black.
    p.rows = {{0b10100000}, {0b01000000}};
    cases.push_back({"1-bit bottom-up", p, {0, 0xFFFFFF, 0}, {0xFFFFFF, 0, 0xFFFFFF}});
  }
  {
    BmpParts p = Indexed(4, false);
    p.rows = {{0x10, 0x50}, {0x23, 0x40}};
    cases.push_back({"4-bit bottom-up", p, {kTopRow, kTopRow + 3}, {kBottomRow, kBottomRow + 3}});
  }
  {
    BmpParts p = Indexed(8, true);
    p.rows = {{2, 3, 4}, {1, 0, 5}};
    cases.push_back({"8-bit top-down", p, {kTopRow, kTopRow + 3}, {kBottomRow, kBottomRow + 3}});
  }
  {
    BmpParts p = Indexed(8, false);
    p.colors_used = 6;
    p.rows = {{1, 0, 5}, {2, 3, 4}};
    cases.push_back(
        {"8-bit short palette", p, {kTopRow, kTopRow + 3}, {kBottomRow, kBottomRow + 3}});
  }
  {
    BmpParts p;
    p.width = 3;
    p.height = -2;
    p.bits = 24;
    p.rows = {{0, 0, 255, 0, 255, 0, 255, 0, 0}, {255, 255, 255, 0, 0, 0, 128, 128, 128}};
    cases.push_back({"24-bit top-down", p, {kTopRow, kTopRow + 3}, {kBottomRow, kBottomRow + 3}});
  }
  {
    BmpParts p;
    p.width = 3;
    p.height = 2;
    p.bits = 32;
    p.rows = {{255, 255, 255, 9, 0, 0, 0, 9, 128, 128, 128, 9},
              {0, 0, 255, 9, 0, 255, 0, 9, 255, 0, 0, 9}};
    cases.push_back({"32-bit plain", p, {kTopRow, kTopRow + 3}, {kBottomRow, kBottomRow + 3}});
  }
  {
    // Red in the low byte, blue in the third: the masks, not the byte order, decide.
    BmpParts p;
    p.width = 3;
    p.height = 2;
    p.bits = 32;
    p.compression = 3;
    p.masks = {0x000000FF, 0x0000FF00, 0x00FF0000};
    p.rows = {{255, 255, 255, 0, 0, 0, 0, 0, 128, 128, 128, 0},
              {255, 0, 0, 0, 0, 255, 0, 0, 0, 0, 255, 0}};
    cases.push_back({"32-bit bitfields after a 40-byte header",
                     p,
                     {kTopRow, kTopRow + 3},
                     {kBottomRow, kBottomRow + 3}});
    p.info_size = 124;  // the masks now sit inside the header
    cases.push_back({"32-bit bitfields in a 124-byte header",
                     p,
                     {kTopRow, kTopRow + 3},
                     {kBottomRow, kBottomRow + 3}});
  }
  {
    // Ten-bit channels (2:10:10:10) keep their top eight bits.
    BmpParts p;
    p.width = 1;
    p.height = 1;
    p.bits = 32;
    p.compression = 3;
    p.masks = {0x3FF00000, 0x000FFC00, 0x000003FF};
    const uint32_t px = (0x3FFu << 20) | (0x200u << 10) | 0x004u;
    p.rows = {{static_cast<uint8_t>(px), static_cast<uint8_t>(px >> 8),
               static_cast<uint8_t>(px >> 16), static_cast<uint8_t>(px >> 24)}};
    cases.push_back({"32-bit ten-bit channels", p, {MakeColor(255, 128, 1)}, {}});
  }
  return cases;
}

TEST(BmpFileTest, ReadsEachSupportedFormat) {
  for (const FormatCase& c : FormatCases()) {
    SCOPED_TRACE(c.name);
    const Image img = Decode(BuildBmp(c.parts));
    const int height = c.bottom.empty() ? 1 : 2;
    ASSERT_EQ(img.width(), static_cast<int>(c.top.size()));
    ASSERT_EQ(img.height(), height);
    for (int x = 0; x < img.width(); ++x) {
      EXPECT_EQ(img.GetPixel(x, 0), c.top[x]) << "top x=" << x;
      if (height == 2) {
        EXPECT_EQ(img.GetPixel(x, 1), c.bottom[x]) << "bottom x=" << x;
      }
    }
  }
}

// A valid 2 x 2 8-bit file to break in one place at a time.
BmpParts GoodIndexed() {
  BmpParts p;
  p.width = 2;
  p.height = 2;
  p.bits = 8;
  p.palette = {0x000000, 0xFFFFFF};
  p.colors_used = 2;
  p.rows = {{0, 1}, {1, 0}};
  return p;
}

BmpParts GoodTrueColor() {
  BmpParts p;
  p.width = 2;
  p.height = 2;
  p.bits = 24;
  p.rows = {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}};
  return p;
}

void PatchU32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  if (at + 4 <= b.size()) std::memcpy(b.data() + at, &v, 4);
}
void PatchU16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
  if (at + 2 <= b.size()) std::memcpy(b.data() + at, &v, 2);
}

struct DamageCase {
  const char* name;
  std::vector<uint8_t> bytes;
};

std::vector<DamageCase> DamageCases() {
  const std::vector<uint8_t> good = BuildBmp(GoodTrueColor());
  const std::vector<uint8_t> good_indexed = BuildBmp(GoodIndexed());
  std::vector<DamageCase> cases;
  auto patched = [&](const char* name, const std::vector<uint8_t>& base, size_t at, uint32_t v) {
    std::vector<uint8_t> b = base;
    PatchU32(b, at, v);
    cases.push_back({name, b});
  };
  auto patched16 = [&](const char* name, const std::vector<uint8_t>& base, size_t at, uint16_t v) {
    std::vector<uint8_t> b = base;
    PatchU16(b, at, v);
    cases.push_back({name, b});
  };
  cases.push_back({"no bytes", {}});
  cases.push_back({"truncated file header", std::vector<uint8_t>(good.begin(), good.begin() + 10)});
  cases.push_back({"truncated info header", std::vector<uint8_t>(good.begin(), good.begin() + 40)});
  cases.push_back({"truncated pixels", std::vector<uint8_t>(good.begin(), good.end() - 1)});
  cases.push_back({"pixels missing", std::vector<uint8_t>(good.begin(), good.begin() + 54)});
  {
    std::vector<uint8_t> b = good;
    b[0] = 'X';
    cases.push_back({"wrong signature", b});
  }
  patched("zero width", good, 18, 0);
  patched("zero height", good, 22, 0);
  patched("negative width", good, 18, static_cast<uint32_t>(-2));
  patched("absurd width", good, 18, 100000);
  patched("absurd height", good, 22, 100000);
  patched("smallest height", good, 22, 0x80000000u);
  {
    std::vector<uint8_t> b = good;
    PatchU32(b, 18, 30000);
    PatchU32(b, 22, 30000);
    cases.push_back({"absurd area", b});
  }
  {
    // Far too many rows, told as a top-down picture.
    std::vector<uint8_t> b = good;
    PatchU32(b, 22, static_cast<uint32_t>(-(1 << 30)));
    cases.push_back({"absurd top-down height", b});
  }
  patched16("16 bits", good, 28, 16);
  patched16("2 bits", good, 28, 2);
  patched16("0 bits", good, 28, 0);
  patched16("48 bits", good, 28, 48);
  patched16("zero planes", good, 26, 0);
  patched("run-length compressed", good_indexed, 30, 1);
  patched("jpeg compressed", good, 30, 4);
  patched("bitfields on 24 bits", good, 30, 3);
  patched("12-byte header", good, 14, 12);
  patched("huge info header", good, 14, 0xFFFFFFFFu);
  patched("info header past the end", good, 14, 200);
  patched("pixel offset past the end", good, 10, 1000);
  patched("pixel offset wraps", good, 10, 0xFFFFFFF0u);
  patched("pixel offset inside the headers", good, 10, 20);
  patched("more colours than 8 bits hold", good_indexed, 46, 300);
  patched("palette past the end", good_indexed, 46, 256);
  {
    BmpParts p = GoodIndexed();
    p.rows = {{0, 1}, {5, 0}};  // only two palette entries
    cases.push_back({"palette index out of range", BuildBmp(p)});
  }
  {
    BmpParts p;
    p.width = 9;
    p.height = 1;
    p.bits = 4;
    p.palette = {0x000000, 0xFFFFFF, 0x00FF00};
    p.colors_used = 3;
    p.rows = {{0x01, 0x20, 0x11, 0x00, 0x30}};  // the last pixel uses entry 3
    cases.push_back({"4-bit index out of range in the last pixel", BuildBmp(p)});
  }
  {
    BmpParts p;
    p.width = 1;
    p.height = 1;
    p.bits = 32;
    p.compression = 3;
    p.masks = {0x00FF0000, 0, 0x000000FF};
    p.rows = {{1, 2, 3, 4}};
    cases.push_back({"zero colour mask", BuildBmp(p)});
    p.masks = {0x00FF0000, 0x0000F0F0, 0x0000000F};
    cases.push_back({"broken colour mask", BuildBmp(p)});
    p.info_size = 44;
    p.masks = {};
    cases.push_back({"masks cut off by a short header", BuildBmp(p)});
  }
  {
    BmpParts p;
    p.width = 1;
    p.height = 1;
    p.bits = 32;
    p.compression = 3;
    p.masks = {0x00FF0000, 0x0000FF00, 0x000000FF};
    std::vector<uint8_t> b = BuildBmp(p);
    b.resize(14 + 40 + 6);
    cases.push_back({"masks truncated", b});
  }
  return cases;
}

TEST(BmpFileTest, DamagedFilesGiveTheEmptyPicture) {
  for (const DamageCase& c : DamageCases()) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(Decode(c.bytes).empty());
  }
  EXPECT_TRUE(DecodeBmp(nullptr, 100).empty());
}

TEST(BmpFileTest, TheUndamagedBasesDecode) {
  EXPECT_EQ(Decode(BuildBmp(GoodIndexed())).GetPixel(0, 0), 0xFFFFFFu);
  EXPECT_EQ(Decode(BuildBmp(GoodTrueColor())).GetPixel(0, 1), MakeColor(3, 2, 1));
}

// Flipped bytes anywhere in a file must never read outside it or allocate a
// picture the file cannot describe; sanitizer builds turn any slip into a
// failure.
TEST(BmpFileTest, RandomlyCorruptedFilesNeverCrash) {
  const std::vector<std::vector<uint8_t>> bases = {
      BuildBmp(GoodTrueColor()), BuildBmp(GoodIndexed()), BuildBmp(Indexed(4, false)),
      EncodeBmp(Gradient(5, 4))};
  uint32_t state = 12345;
  auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  };
  for (const std::vector<uint8_t>& base : bases) {
    for (int round = 0; round < 2000; ++round) {
      std::vector<uint8_t> b = base;
      const int flips = 1 + static_cast<int>(next() % 4);
      for (int i = 0; i < flips; ++i) b[next() % b.size()] = static_cast<uint8_t>(next());
      if (next() % 4 == 0) b.resize(next() % b.size());
      const Image img = Decode(b);
      // A picture must come from pixels the file holds: at most 32 pixels of
      // three bytes per four bytes of file, plus row padding.
      if (!img.empty()) {
        EXPECT_LE(img.size_bytes(), b.size() * 32);
      }
    }
  }
}

}  // namespace
}  // namespace velmora
