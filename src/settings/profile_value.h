// How a value stored in a profile (INI) file reads back, the way the Windows
// profile functions read it. Pure functions on text; thread-safe.
#pragma once

#include <string>
#include <string_view>

namespace velmora {

// The longest value a string read returns; longer values are cut here, as the
// reader's fixed buffer cut them.
inline constexpr size_t kProfileValueLimit = 32767;

// The integer a stored value reads as: blanks and control characters skipped,
// an optional sign, an optional base prefix (0x hex, 0o octal, 0b binary), then
// digits up to the first character that is not one. No digits reads 0. Values
// beyond 32 bits wrap, as the Windows conversion does; never fails.
int ParseProfileInt(std::string_view text);

// The text a string read returns for a stored value: cut at the first NUL byte
// (the file is read as C strings), blanks (space, tab, CR) trimmed at both ends,
// then one pair of matching surrounding quotes (" or ') removed, then cut to
// kProfileValueLimit bytes.
std::string CleanProfileValue(std::string_view raw);

}  // namespace velmora
