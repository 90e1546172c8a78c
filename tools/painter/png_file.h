// Writing a picture as an 8-bit RGBA PNG file (libpng).
// Failure: false when the picture is empty or the file cannot be written;
// a partly written file is removed.
#pragma once

#include <optional>
#include <string>

#include "imaging/image.h"

namespace velmora::painter {

// Pixels of exactly the `clear` colour, when given, become fully transparent.
bool WriteRgbaPngFile(const Image& image, const std::string& path,
                      std::optional<ColorRef> clear = std::nullopt);

}  // namespace velmora::painter
