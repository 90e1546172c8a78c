// Game pages described by bytes: one of the game's screens composed from the
// program's pictures (or plain noise), with pictures and patches of colour
// painted over it at places the bytes choose. The screen fuzzer reads these;
// the property test feeds them random bytes.
//
// Thread-safety: none (the pictures are loaded on the calling thread).
#pragma once

#include "byte_source.h"
#include "imaging/image.h"
#include "util/geometry.h"

namespace velmora::fuzz {

// Page sizes stay near the game's 848 x 600 so that a read covers the same
// ground as on a real screen.
inline constexpr int kMinPageWidth = 200;
inline constexpr int kMaxPageWidth = 1000;
inline constexpr int kMinPageHeight = 160;
inline constexpr int kMaxPageHeight = 760;

struct FuzzedPage {
  Image picture;
  Point origin;  // where the composed screen put the game-area origin
};

// A page of the given size drawn from the bytes.
FuzzedPage PageFromBytes(ByteSource& bytes, Size size);

}  // namespace velmora::fuzz
