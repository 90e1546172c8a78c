#include "platform/create_desktop.h"

#include "platform/win32/win32_desktop.h"

namespace velmora {

std::unique_ptr<Desktop> CreateDesktop(std::string* /*error*/) {
  // A Windows process always has its session's desktop.
  return std::make_unique<win32::Win32Desktop>();
}

}  // namespace velmora
