#include "imaging/png_file.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

namespace velmora {
namespace {

struct FileCloser {
  void operator()(FILE* f) const {
    if (f != nullptr) std::fclose(f);
  }
};
using File = std::unique_ptr<FILE, FileCloser>;

// libpng reports errors by longjmp; warnings (e.g. a bad CRC in an ancillary
// chunk) are not worth a message from a library.
void IgnoreWarning(png_structp, png_const_charp) {}

// Everything that owns memory lives outside the setjmp frame, so a longjmp
// out of libpng leaks nothing and skips no destructor.
struct ReadState {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~ReadState() { png_destroy_read_struct(&png, &info, nullptr); }
};

struct WriteState {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~WriteState() { png_destroy_write_struct(&png, &info); }
};

bool DecodeInto(FILE* file, ReadState& st, std::vector<png_bytep>& rows, Image* out) {
  if (setjmp(png_jmpbuf(st.png))) return false;
  png_init_io(st.png, file);
  png_set_user_limits(st.png, kMaxPngSide, kMaxPngSide);
  png_read_info(st.png, st.info);

  const png_uint_32 width = png_get_image_width(st.png, st.info);
  const png_uint_32 height = png_get_image_height(st.png, st.info);
  const int colour_type = png_get_color_type(st.png, st.info);
  const int bit_depth = png_get_bit_depth(st.png, st.info);

  if (colour_type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(st.png);
  if (colour_type == PNG_COLOR_TYPE_GRAY && bit_depth < 8) png_set_expand_gray_1_2_4_to_8(st.png);
  if (colour_type == PNG_COLOR_TYPE_GRAY || colour_type == PNG_COLOR_TYPE_GRAY_ALPHA) {
    png_set_gray_to_rgb(st.png);
  }
  if (bit_depth == 16) png_set_strip_16(st.png);
  png_set_strip_alpha(st.png);
  png_set_bgr(st.png);
  png_set_interlace_handling(st.png);
  png_read_update_info(st.png, st.info);
  if (png_get_rowbytes(st.png, st.info) != static_cast<size_t>(width) * 3) return false;

  *out = Image(static_cast<int>(width), static_cast<int>(height));
  rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = out->Row(static_cast<int>(y));
  png_read_image(st.png, rows.data());
  png_read_end(st.png, nullptr);
  return true;
}

bool EncodeFrom(FILE* file, WriteState& st, const Image& image, std::vector<png_bytep>& rows) {
  if (setjmp(png_jmpbuf(st.png))) return false;
  png_init_io(st.png, file);
  png_set_IHDR(st.png, st.info, static_cast<png_uint_32>(image.width()),
               static_cast<png_uint_32>(image.height()), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(st.png, st.info);
  png_set_bgr(st.png);
  png_write_image(st.png, rows.data());
  png_write_end(st.png, nullptr);
  return true;
}

}  // namespace

bool IsPngFile(const std::string& path) {
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) return false;
  png_byte signature[8] = {};
  if (std::fread(signature, 1, sizeof signature, file.get()) != sizeof signature) return false;
  return png_sig_cmp(signature, 0, sizeof signature) == 0;
}

Image ReadPngFile(const std::string& path) {
  if (!IsPngFile(path)) return Image();
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) return Image();
  ReadState st;
  st.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, IgnoreWarning);
  if (st.png == nullptr) return Image();
  st.info = png_create_info_struct(st.png);
  if (st.info == nullptr) return Image();
  std::vector<png_bytep> rows;
  Image image;
  if (!DecodeInto(file.get(), st, rows, &image)) return Image();
  return image;
}

bool WritePngFile(const Image& image, const std::string& path) {
  if (image.empty()) return false;
  File file(std::fopen(path.c_str(), "wb"));
  if (!file) return false;
  WriteState st;
  st.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, IgnoreWarning);
  if (st.png == nullptr) return false;
  st.info = png_create_info_struct(st.png);
  if (st.info == nullptr) return false;
  std::vector<png_bytep> rows(static_cast<size_t>(image.height()));
  for (int y = 0; y < image.height(); ++y) {
    // libpng does not write through row pointers; the cast only meets its
    // signature.
    rows[static_cast<size_t>(y)] = const_cast<png_bytep>(image.Row(y));
  }
  if (!EncodeFrom(file.get(), st, image, rows)) return false;
  return std::fclose(file.release()) == 0;
}

}  // namespace velmora
