// Conversion of the program's pictures into the toolkit's image type.
// Pure; thread-safe; an empty Image gives a null QImage.
#pragma once

#include <QImage>

#include "imaging/image.h"

namespace velmora {

// An opaque RGB32 copy of `image`, top row first.
QImage ToQImage(const Image& image);

// The resource picture `id` (LoadResourceBitmap) as a QImage; null when the
// picture is unknown.
QImage LoadResourceQImage(int id);

}  // namespace velmora
