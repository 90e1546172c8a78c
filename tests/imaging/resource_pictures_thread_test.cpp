// Pictures loaded from several threads at once, some from the override
// folder while it changes: every load gives one whole picture that was there.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "imaging/bitmap_ops.h"
#include "imaging/bmp_file.h"
#include "imaging/embedded_pictures.h"
#include "imaging/test_pictures.h"

namespace velmora {
namespace {

using test::NoisePicture;
using test::ScratchFolder;

TEST(ResourcePicturesThreadTest, ConcurrentLoadsGiveWholePictures) {
  if (EmbeddedPictures().empty()) GTEST_SKIP() << "built without pictures";
  ScratchFolder dir("resource_pictures_thread");
  SetPictureOverrideFolder(dir.path());
  const int built_in_id = EmbeddedPictures().front().id;
  const Image built_in =
      DecodeBmp(EmbeddedPictures().front().data, EmbeddedPictures().front().size);
  constexpr int kOverrideId = 4400;
  const std::string path = dir.path() + "/4400.bmp";
  const std::string spare = dir.path() + "/spare.bmp";
  const Image versions[2] = {NoisePicture(6, 5, 1), NoisePicture(6, 5, 2)};
  ASSERT_TRUE(WriteBmpFile(versions[0], path));

  std::atomic<int> wrong{0};
  std::atomic<bool> done{false};
  const auto load = [&] {
    while (!done.load()) {
      if (*SharedResourceBitmap(built_in_id) != built_in) ++wrong;
      const Image override = LoadResourceBitmap(kOverrideId);
      if (override != versions[0] && override != versions[1]) ++wrong;
    }
  };
  std::vector<std::thread> loaders;
  for (int k = 0; k < 3; ++k) loaders.emplace_back(load);
  // Files are swapped in whole by renaming, as a careful user's tool does.
  // POSIX renames over a file that is being read. Windows refuses while a
  // reader has it open; the tool then goes on with its next round, and the
  // loaders must still see only whole pictures.
  bool written = true;
  int swaps = 0;
  for (int round = 0; round < 200 && written; ++round) {
    written = WriteBmpFile(versions[round % 2], spare);
    std::error_code refused;
    if (written) std::filesystem::rename(spare, path, refused);
    if (written && !refused) ++swaps;
  }
  done = true;
  for (std::thread& t : loaders) t.join();
  EXPECT_TRUE(written);
  EXPECT_GT(swaps, 0);
  EXPECT_EQ(wrong.load(), 0);
  SetPictureOverrideFolder("");
}

}  // namespace
}  // namespace velmora
