// The reference pictures built into the program: the bytes of each BMP file of
// res/pictures, generated at build time by cmake/EmbedPictures.cmake.
//
// Ownership: the table and the bytes are static data of the program.
// Thread-safety: read-only, safe from any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace velmora {

struct EmbeddedPicture {
  int id = 0;
  const uint8_t* data = nullptr;
  size_t size = 0;
};

// Sorted by id; empty when the program was built without pictures.
std::span<const EmbeddedPicture> EmbeddedPictures();

}  // namespace velmora
