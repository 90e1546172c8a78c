// PNG files written and read back where users keep them: in folders whose
// names hold letters outside the Windows code page.
#include "imaging/png_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "imaging/test_pictures.h"
#include "util/utf8_path.h"

namespace velmora {
namespace {

using test::NoisePicture;
using test::ScratchFolder;

TEST(PngFileTest, WritesAndReadsBackInFoldersNamedInAnyScript) {
  const char* const folders[] = {
      "plain",
      // Latin letters with carons and two Japanese ones: no single code page
      // holds them all.
      "\u010c\u0161\u017e-\u65e5\u672c",
  };
  ScratchFolder root("png_folders");
  const Image original = NoisePicture(23, 17, 5);
  for (const char* name : folders) {
    SCOPED_TRACE(name);
    const std::string folder = root.path() + "/" + name;
    ASSERT_TRUE(std::filesystem::create_directories(PathFromUtf8(folder)));
    const std::string path = folder + "/picture.png";
    ASSERT_TRUE(WritePngFile(original, path));
    // Under the name given, not under a name the code page made of it.
    EXPECT_TRUE(std::filesystem::is_regular_file(PathFromUtf8(path)));
    EXPECT_TRUE(IsPngFile(path));
    EXPECT_EQ(ReadPngFile(path), original);
  }
}

TEST(PngFileTest, MissingOrForeignFilesReadAsNothing) {
  ScratchFolder root("png_missing");
  const std::string folder = root.path() + "/\u010c\u0161\u017e-\u65e5\u672c";
  ASSERT_TRUE(std::filesystem::create_directories(PathFromUtf8(folder)));
  const std::string absent = folder + "/absent.png";
  EXPECT_FALSE(IsPngFile(absent));
  EXPECT_TRUE(ReadPngFile(absent).empty());
  EXPECT_FALSE(WritePngFile(NoisePicture(4, 4, 1), folder + "/no/such/folder/x.png"));
  EXPECT_FALSE(WritePngFile(Image(), folder + "/empty.png"));
}

}  // namespace
}  // namespace velmora
