// Paths are carried through the program as UTF-8 text and handed to the file
// system as std::filesystem::path. Building a path from a plain std::string
// would read it in the ANSI code page on Windows, which loses any letter
// outside it (a user folder named in Cyrillic, say); these two conversions
// keep every letter on every platform.
// Thread-safety: plain functions.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace velmora {

std::filesystem::path PathFromUtf8(std::string_view utf8);
std::string Utf8FromPath(const std::filesystem::path& path);

}  // namespace velmora
