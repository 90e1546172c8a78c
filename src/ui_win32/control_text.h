// The text of a dialog's control as the user left it.
//
// Thread-safety: user-interface thread only.
// Failure behaviour: a control that is gone or empty gives an empty text.
#pragma once

#include <windows.h>

#include <string>

namespace velmora::win32 {

std::wstring ControlText(HWND control);

}  // namespace velmora::win32
