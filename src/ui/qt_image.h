// Conversion of the program's pictures into the toolkit's image type.
// Pure; thread-safe; an empty Image gives a null QImage.
#pragma once

#include <QImage>

#include "imaging/image.h"
#include "imaging/keyed_scaling.h"

namespace velmora {

// An opaque RGB32 copy of `image`, top row first.
QImage ToQImage(const Image& image);

// A premultiplied ARGB32 copy of `picture`: its transparent pixels fully
// transparent, the others fully opaque.
QImage ToQImage(const KeyedPicture& picture);

// The resource picture `id` (LoadResourceBitmap) as a QImage; null when the
// picture is unknown.
QImage LoadResourceQImage(int id);

}  // namespace velmora
