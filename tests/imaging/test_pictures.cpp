#include "imaging/test_pictures.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace velmora::test {
namespace {

void PutU16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

}  // namespace

std::vector<uint8_t> BuildBmp(const BmpParts& p) {
  std::vector<uint8_t> info;
  PutU32(info, p.info_size);
  PutU32(info, static_cast<uint32_t>(p.width));
  PutU32(info, static_cast<uint32_t>(p.height));
  PutU16(info, p.planes);
  PutU16(info, p.bits);
  PutU32(info, p.compression);
  PutU32(info, 0);  // image size, which readers must not trust
  PutU32(info, 2835);
  PutU32(info, 2835);
  PutU32(info, p.colors_used);
  PutU32(info, 0);
  const bool masks_inside = p.info_size > 40;
  if (masks_inside) {
    for (uint32_t m : p.masks) PutU32(info, m);
  }
  info.resize(p.info_size, 0);
  if (!masks_inside) {
    for (uint32_t m : p.masks) PutU32(info, m);
  }
  for (ColorRef c : p.palette) {
    info.push_back(BlueOf(c));
    info.push_back(GreenOf(c));
    info.push_back(RedOf(c));
    info.push_back(0);
  }
  std::vector<uint8_t> pixels;
  for (const std::vector<uint8_t>& row : p.rows) {
    pixels.insert(pixels.end(), row.begin(), row.end());
    while (pixels.size() % 4 != 0) pixels.push_back(0);
  }
  std::vector<uint8_t> out;
  const uint32_t offset = static_cast<uint32_t>(14 + info.size());
  out.push_back('B');
  out.push_back('M');
  PutU32(out, static_cast<uint32_t>(offset + pixels.size()));
  PutU32(out, 0);
  PutU32(out, offset);
  out.insert(out.end(), info.begin(), info.end());
  out.insert(out.end(), pixels.begin(), pixels.end());
  return out;
}

ScratchFolder::ScratchFolder(const std::string& name) {
  path_ = (std::filesystem::temp_directory_path() /
           ("velmora_" + name + "_" + std::to_string(getpid())))
              .string();
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  out.close();
  return !out.fail();
}

Image NoisePicture(int width, int height, uint32_t seed) {
  Image img(width, height);
  uint32_t state = seed;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      state = state * 1664525u + 1013904223u;
      img.SetPixel(x, y, state >> 8);
    }
  }
  return img;
}

}  // namespace velmora::test
