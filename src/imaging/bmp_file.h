// Reading and writing BMP files.
//
// The reader takes uncompressed 1-, 4-, 8-, 24- and 32-bit pictures, bottom-up
// or top-down, and converts them to the 24-bit layout of Image. A damaged,
// truncated or unsupported file gives the empty Image; it never crashes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "imaging/image.h"

namespace velmora {

Image DecodeBmp(const uint8_t* data, size_t size);
Image ReadBmpFile(const std::string& path);

// The picture as an uncompressed 24-bit bottom-up BMP (file header and a
// 40-byte info header); empty bytes for an empty picture.
std::vector<uint8_t> EncodeBmp(const Image& image);
bool WriteBmpFile(const Image& image, const std::string& path);

}  // namespace velmora
