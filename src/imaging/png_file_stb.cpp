// PNG through the stb headers, for builds without libpng (Windows). The
// behaviour is that of png_file.cpp: colour values as stored, alpha dropped,
// 16-bit samples cut to their high byte, sides beyond kMaxPngSide refused.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "imaging/png_file.h"
#include "util/utf8_path.h"

#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS velmora::kMaxPngSide
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb_image.h>

#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace velmora {
namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// The whole file; a PNG is read in one piece anyway.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* bytes) {
  std::ifstream in(PathFromUtf8(path), std::ios::binary);
  if (!in) return false;
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

struct StbFree {
  void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

void AppendToFile(void* context, void* data, int size) {
  static_cast<std::ofstream*>(context)->write(static_cast<const char*>(data), size);
}

}  // namespace

bool IsPngFile(const std::string& path) {
  std::ifstream in(PathFromUtf8(path), std::ios::binary);
  char signature[sizeof kSignature] = {};
  if (!in.read(signature, sizeof signature)) return false;
  return std::equal(std::begin(kSignature), std::end(kSignature),
                    reinterpret_cast<const uint8_t*>(signature));
}

Image ReadPngFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(path, &bytes) || bytes.size() < sizeof kSignature ||
      !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin())) {
    return Image();
  }
  if (bytes.size() > static_cast<size_t>(INT32_MAX)) return Image();
  int width = 0;
  int height = 0;
  int channels = 0;
  std::unique_ptr<stbi_uc, StbFree> pixels(stbi_load_from_memory(
      bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 3));
  if (!pixels) return Image();
  Image image(width, height);
  if (image.empty()) return Image();
  for (int y = 0; y < height; ++y) {
    const stbi_uc* from = pixels.get() + static_cast<size_t>(y) * width * 3;
    uint8_t* to = image.Row(y);
    for (int x = 0; x < width; ++x) {
      to[3 * x + 0] = from[3 * x + 2];
      to[3 * x + 1] = from[3 * x + 1];
      to[3 * x + 2] = from[3 * x + 0];
    }
  }
  return image;
}

bool WritePngFile(const Image& image, const std::string& path) {
  if (image.empty()) return false;
  const int width = image.width();
  const int height = image.height();
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y) {
    const uint8_t* from = image.Row(y);
    uint8_t* to = rgb.data() + static_cast<size_t>(y) * width * 3;
    for (int x = 0; x < width; ++x) {
      to[3 * x + 0] = from[3 * x + 2];
      to[3 * x + 1] = from[3 * x + 1];
      to[3 * x + 2] = from[3 * x + 0];
    }
  }
  std::ofstream out(PathFromUtf8(path), std::ios::binary | std::ios::trunc);
  if (!out) return false;
  if (stbi_write_png_to_func(AppendToFile, &out, width, height, 3, rgb.data(), width * 3) == 0) {
    return false;
  }
  out.close();
  return !out.fail();
}

}  // namespace velmora
