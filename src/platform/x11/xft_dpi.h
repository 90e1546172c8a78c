// The screen resolution desktop environments publish in the X resource
// database (the root window's RESOURCE_MANAGER text) as "Xft.dpi".
//
// Thread-safety: pure function.
// Failure behaviour: 0 when the entry is missing or not a usable number.
#pragma once

#include <string>

namespace velmora::x11 {

int XftDpi(const std::string& resources);

}  // namespace velmora::x11
