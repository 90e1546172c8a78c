// Pictures and files that the imaging tests make for themselves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "imaging/image.h"

namespace velmora::test {

// The parts of a BMP file, written as given so that tests can also make
// files that a careful writer never would.
struct BmpParts {
  int32_t width = 1;
  int32_t height = 1;  // negative: top-down
  uint16_t bits = 24;
  uint16_t planes = 1;
  uint32_t compression = 0;
  uint32_t info_size = 40;
  uint32_t colors_used = 0;
  std::vector<ColorRef> palette;
  // Written after a 40-byte header, inside a longer one (from byte 40).
  std::vector<uint32_t> masks;
  // Rows in file order, each padded to four bytes when written.
  std::vector<std::vector<uint8_t>> rows;
};

std::vector<uint8_t> BuildBmp(const BmpParts& parts);

// A fresh empty folder under the system's temporary folder, removed with the
// object.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Writes bytes to a file; false when it cannot.
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

// A picture whose every pixel differs from its neighbours, for searches that
// must not find accidental matches.
Image NoisePicture(int width, int height, uint32_t seed);

}  // namespace velmora::test
