// Pictures given on the command line: PNG or BMP, told apart by their content.
// Failure behaviour: an unreadable file gives the empty Image and a message
// that names the file.
#pragma once

#include <string>

#include "imaging/image.h"

namespace velmora::cli {

// The picture in the file; on failure the empty Image, with *error saying why
// (naming the file).
Image ReadPictureFile(const std::string& path, std::string* error);

// Writes a BMP when the name ends in ".bmp" (any letter case), a PNG
// otherwise; on failure false, with *error naming the file.
bool WritePictureFile(const Image& picture, const std::string& path, std::string* error);

}  // namespace velmora::cli
