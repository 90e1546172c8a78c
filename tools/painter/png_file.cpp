#include "painter/png_file.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace velmora::painter {
namespace {

// libpng reports errors by longjmp; this keeps every object that must be
// released outside the function that may jump.
bool WriteRows(FILE* file, int width, int height, std::vector<png_bytep>& rows) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WriteRgbaPngFile(const Image& image, const std::string& path, std::optional<ColorRef> clear) {
  if (image.empty()) return false;
  std::vector<png_byte> pixels(static_cast<size_t>(image.width()) * image.height() * 4);
  std::vector<png_bytep> rows(image.height());
  for (int y = 0; y < image.height(); ++y) {
    png_bytep row = pixels.data() + static_cast<size_t>(y) * image.width() * 4;
    rows[y] = row;
    for (int x = 0; x < image.width(); ++x) {
      const ColorRef c = image.GetPixel(x, y);
      row[4 * x] = RedOf(c);
      row[4 * x + 1] = GreenOf(c);
      row[4 * x + 2] = BlueOf(c);
      row[4 * x + 3] = (clear && c == *clear) ? 0 : 255;
    }
  }
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = WriteRows(file, image.width(), image.height(), rows);
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    std::remove(path.c_str());
    return false;
  }
  return true;
}

}  // namespace velmora::painter
