#include "cli/picture_file.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "imaging/bmp_file.h"
#include "imaging/png_file.h"
#include "util/utf8_path.h"

namespace velmora::cli {
namespace {

bool EndsWithBmp(const std::string& path) {
  if (path.size() < 4) return false;
  std::string ending = path.substr(path.size() - 4);
  std::transform(ending.begin(), ending.end(), ending.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ending == ".bmp";
}

}  // namespace

Image ReadPictureFile(const std::string& path, std::string* error) {
  std::error_code ec;
  if (!std::filesystem::exists(PathFromUtf8(path), ec)) {
    *error = "cannot read '" + path + "': no such file";
    return Image();
  }
  if (!std::filesystem::is_regular_file(PathFromUtf8(path), ec)) {
    *error = "cannot read '" + path + "': not a regular file";
    return Image();
  }
  Image picture = IsPngFile(path) ? ReadPngFile(path) : ReadBmpFile(path);
  if (picture.empty()) {
    *error = "cannot read '" + path + "': not a readable PNG or BMP picture";
  }
  return picture;
}

bool WritePictureFile(const Image& picture, const std::string& path, std::string* error) {
  const bool written =
      EndsWithBmp(path) ? WriteBmpFile(picture, path) : WritePngFile(picture, path);
  if (!written) *error = "cannot write '" + path + "'";
  return written;
}

}  // namespace velmora::cli
