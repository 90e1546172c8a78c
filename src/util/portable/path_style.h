// Which rules a path of this platform follows: where it is absolute, which
// characters separate its parts. Code that takes paths apart knows both
// styles, so that each can be tested on every platform; the program uses the
// native one.
#pragma once

namespace velmora::portable {

enum class PathStyle {
  kPosix,    // "/" separates; a path starting with "/" is absolute
  kWindows,  // "\" and "/" separate; a drive ("D:") or a share ("\\server") makes it absolute
};

#ifdef _WIN32
inline constexpr PathStyle kNativePathStyle = PathStyle::kWindows;
#else
inline constexpr PathStyle kNativePathStyle = PathStyle::kPosix;
#endif

}  // namespace velmora::portable
