#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "imaging/bitmap_ops.h"
#include "imaging/bmp_file.h"
#include "imaging/embedded_pictures.h"
#include "imaging/test_pictures.h"
#include "util/data_dirs.h"
#include "util/program_folder.h"

namespace velmora {
namespace {

using test::NoisePicture;
using test::ScratchFolder;
using test::WriteFile;

// Points the override folder at a fresh scratch folder for one test.
class ResourcePicturesTest : public ::testing::Test {
 protected:
  ResourcePicturesTest() : dir_("resource_pictures") { SetPictureOverrideFolder(dir_.path()); }
  ~ResourcePicturesTest() override { SetPictureOverrideFolder(""); }

  std::string PathFor(const std::string& name) const { return dir_.path() + "/" + name; }

  ScratchFolder dir_;
};

// Ids far from the program's own pictures, so that these tests hold whatever
// pictures the program is built with.
constexpr int kFreeId = 4242;

TEST_F(ResourcePicturesTest, UnknownIdGivesTheEmptyPicture) {
  EXPECT_TRUE(LoadResourceBitmap(kFreeId).empty());
}

TEST_F(ResourcePicturesTest, OverrideFileIsUsedAndReReadWhenItChanges) {
  const Image first = NoisePicture(4, 3, 1);
  ASSERT_TRUE(WriteBmpFile(first, PathFor("4242.bmp")));
  EXPECT_EQ(LoadResourceBitmap(kFreeId), first);
  const Image second = NoisePicture(5, 2, 2);
  ASSERT_TRUE(WriteBmpFile(second, PathFor("4242.bmp")));
  EXPECT_EQ(LoadResourceBitmap(kFreeId), second);
  std::filesystem::remove(PathFor("4242.bmp"));
  EXPECT_TRUE(LoadResourceBitmap(kFreeId).empty());
}

// Within a scope (a read of the game) a folder missing at its first lookup
// stays missing until the scope ends; a folder that is there is still looked
// into at every lookup, and outside a scope every lookup looks.
TEST_F(ResourcePicturesTest, AScopeAsksWhetherAFolderIsThereOnce) {
  const std::string later = PathFor("later");
  SetPictureOverrideFolders({later, dir_.path()});
  const Image in_later = NoisePicture(3, 3, 7);
  const Image in_first = NoisePicture(2, 4, 8);
  {
    const PictureLookupScope scope;
    EXPECT_TRUE(LoadResourceBitmap(kFreeId).empty());
    ASSERT_TRUE(WriteBmpFile(in_first, PathFor("4242.bmp")));
    EXPECT_EQ(LoadResourceBitmap(kFreeId), in_first);
    std::filesystem::create_directory(later);
    ASSERT_TRUE(WriteBmpFile(in_later, later + "/4242.bmp"));
    {
      const PictureLookupScope nested;
      EXPECT_EQ(LoadResourceBitmap(kFreeId), in_first);
    }
    EXPECT_EQ(LoadResourceBitmap(kFreeId), in_first);
  }
  EXPECT_EQ(LoadResourceBitmap(kFreeId), in_later);
  {
    const PictureLookupScope scope;
    EXPECT_EQ(LoadResourceBitmap(kFreeId), in_later);
  }
}

// Whether the folder's file system tells names apart by case alone; the
// file systems of Windows do not.
bool NamesDifferByCase(const std::string& folder) {
  const std::filesystem::path probe = std::filesystem::path(folder) / "case-probe";
  if (!WriteFile(probe.string(), {1})) return true;
  std::error_code ec;
  const bool differ = !std::filesystem::exists(std::filesystem::path(folder) / "CASE-PROBE", ec);
  std::filesystem::remove(probe, ec);
  return differ;
}

TEST_F(ResourcePicturesTest, OnlyExactFileNamesOfValidIdsAreLookedUp) {
  const std::vector<uint8_t> bytes = EncodeBmp(NoisePicture(2, 2, 3));
  const bool names_differ_by_case = NamesDifferByCase(dir_.path());
  struct Case {
    const char* file;  // written into the override folder
    int id;            // then looked up
    // Where case is ignored the name is the picture's own name.
    bool found_where_case_is_ignored;
  };
  const Case cases[] = {
      {"04243.bmp", 4243, false},     // leading zero
      {"4243.BMP", 4243, true},       // other case
      {"4243.bmp.bak", 4243, false},  // other extension
      {"70000.bmp", 70000, false},    // beyond a 16-bit id
      {"0.bmp", 0, false},           {"-1.bmp", -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_TRUE(WriteFile(PathFor(c.file), bytes));
    const bool found = !names_differ_by_case && c.found_where_case_is_ignored;
    EXPECT_EQ(LoadResourceBitmap(c.id).empty(), !found);
    std::filesystem::remove(PathFor(c.file));
  }
}

TEST_F(ResourcePicturesTest, DamagedOrUnreadableOverrideGivesTheEmptyPicture) {
  std::vector<uint8_t> truncated = EncodeBmp(NoisePicture(3, 3, 4));
  truncated.resize(truncated.size() - 5);
  ASSERT_TRUE(WriteFile(PathFor("4244.bmp"), truncated));
  EXPECT_TRUE(LoadResourceBitmap(4244).empty());
  // A folder of that name is no picture file.
  std::filesystem::create_directory(PathFor("4245.bmp"));
  EXPECT_TRUE(LoadResourceBitmap(4245).empty());
}

TEST_F(ResourcePicturesTest, EveryBuiltInPictureDecodesAndCanBeOverridden) {
  for (const EmbeddedPicture& picture : EmbeddedPictures()) {
    SCOPED_TRACE(picture.id);
    const Image built_in = LoadResourceBitmap(picture.id);
    EXPECT_FALSE(built_in.empty());
    EXPECT_EQ(built_in, DecodeBmp(picture.data, picture.size));
    EXPECT_EQ(LoadResourceBitmap(picture.id), built_in);  // the kept copy
  }
  if (EmbeddedPictures().empty()) return;
  const int id = EmbeddedPictures().front().id;
  const Image replacement = NoisePicture(3, 2, 5);
  ASSERT_TRUE(WriteBmpFile(replacement, PathFor(std::to_string(id) + ".bmp")));
  EXPECT_EQ(LoadResourceBitmap(id), replacement);
}

// As beside the executable, then in the user's folder: the first folder that
// has the file gives the picture.
TEST(PictureOverrideFolderTest, TheFirstFolderWithTheFileWins) {
  ScratchFolder beside("pictures_beside");
  ScratchFolder users("pictures_users");
  SetPictureOverrideFolders({beside.path(), users.path()});
  const Image mine = NoisePicture(3, 2, 7);
  const Image theirs = NoisePicture(4, 3, 8);
  ASSERT_TRUE(WriteBmpFile(mine, users.path() + "/60001.bmp"));
  EXPECT_EQ(LoadResourceBitmap(60001), mine);
  ASSERT_TRUE(WriteBmpFile(theirs, beside.path() + "/60001.bmp"));
  EXPECT_EQ(LoadResourceBitmap(60001), theirs);
  std::filesystem::remove(beside.path() + "/60001.bmp");
  EXPECT_EQ(LoadResourceBitmap(60001), mine);
  SetPictureOverrideFolder("");
}

TEST(PictureOverrideFolderTest, DefaultsToPicturesBesideTheExecutableThenTheUsersOwn) {
  SetPictureOverrideFolder("");
  ASSERT_FALSE(ProgramFolder().empty());
  EXPECT_EQ(PictureOverrideFolder(), ProgramFolder() + "/pictures");
  EXPECT_EQ(PictureOverrideFolders(), PictureFolders(ProgramFolder(), UserDataFolder()));
  SetPictureOverrideFolder("/somewhere/else");
  EXPECT_EQ(PictureOverrideFolders(), std::vector<std::string>{"/somewhere/else"});
  SetPictureOverrideFolder("/somewhere/else");
  EXPECT_EQ(PictureOverrideFolder(), "/somewhere/else");
  SetPictureOverrideFolder("");
}

}  // namespace
}  // namespace velmora
