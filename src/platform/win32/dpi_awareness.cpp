#include "platform/win32/dpi_awareness.h"

#include <windows.h>

namespace velmora::win32 {

bool DeclareDpiAware() {
  if (IsProcessDPIAware()) return true;
  SetProcessDPIAware();
  return IsProcessDPIAware() != FALSE;
}

}  // namespace velmora::win32
