#include "platform/create_desktop.h"

#include "platform/win32/dpi_awareness.h"
#include "platform/win32/win32_desktop.h"

namespace velmora {

std::unique_ptr<Desktop> CreateDesktop(std::string* /*error*/) {
  // The desktop's rectangles, captures and clicks are real pixels only in
  // a DPI-aware process; this comes before any window of the program.
  win32::DeclareDpiAware();
  // A Windows process always has its session's desktop.
  return std::make_unique<win32::Win32Desktop>();
}

}  // namespace velmora
