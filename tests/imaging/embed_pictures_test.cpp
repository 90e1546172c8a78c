#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "imaging/bmp_file.h"
#include "imaging/embedded_pictures.h"

namespace velmora {

// Generated from tests/imaging/fixture_pictures and its empty sub-folder.
std::span<const EmbeddedPicture> FixturePictures();
std::span<const EmbeddedPicture> NoFixturePictures();

namespace {

std::vector<uint8_t> FileBytes(const std::string& name) {
  std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/tests/imaging/fixture_pictures/" + name,
                   std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

TEST(EmbedPicturesTest, HoldsEveryPictureByNumericIdWithItsExactBytes) {
  const std::span<const EmbeddedPicture> table = FixturePictures();
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(table[0].id, 7);  // 7 before 12: numeric order, not text order
  EXPECT_EQ(table[1].id, 12);
  for (const EmbeddedPicture& picture : table) {
    SCOPED_TRACE(picture.id);
    const std::vector<uint8_t> file = FileBytes(std::to_string(picture.id) + ".bmp");
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(std::vector<uint8_t>(picture.data, picture.data + picture.size), file);
  }
  const Image seven = DecodeBmp(table[0].data, table[0].size);
  EXPECT_EQ(seven.GetPixel(0, 0), 0x0000FFu);
  EXPECT_EQ(seven.GetPixel(1, 0), 0xFF0000u);
}

TEST(EmbedPicturesTest, FolderWithoutPicturesGivesAnEmptyTable) {
  EXPECT_TRUE(NoFixturePictures().empty());
}

}  // namespace
}  // namespace velmora
