// Writes Windows icon files: each picture becomes one 32-bit image of the
// icon (colour rows with alpha, then the one-bit mask), so that the icon
// shows with its clear pixels clear at every size Windows asks for.
#pragma once

#include <string>
#include <vector>

#include "imaging/color.h"
#include "imaging/image.h"

namespace velmora::painter {

// Pictures of up to 256 x 256; pixels of the colour `clear` are transparent.
// False when a picture is empty or too large, or the file cannot be written.
bool WriteIcoFile(const std::vector<Image>& pictures, const std::string& path, ColorRef clear);

}  // namespace velmora::painter
