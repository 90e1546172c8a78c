// Text between the program's UTF-8 strings and the UTF-16 of the Win32 wide
// calls.
//
// Thread-safety: pure functions. Failure behaviour: ill-formed input becomes
// U+FFFD replacement characters (what the Win32 converters do); nothing
// throws.
#pragma once

#include <string>
#include <string_view>

namespace velmora::win32 {

std::string ToUtf8(std::wstring_view wide);
std::wstring ToWide(std::string_view utf8);

}  // namespace velmora::win32
