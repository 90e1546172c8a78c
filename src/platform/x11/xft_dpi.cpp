#include "platform/x11/xft_dpi.h"

#include <cmath>
#include <cstdlib>

namespace velmora::x11 {

int XftDpi(const std::string& resources) {
  static constexpr char kKey[] = "Xft.dpi:";
  constexpr size_t kKeyLength = sizeof(kKey) - 1;
  for (size_t at = resources.find(kKey); at != std::string::npos;
       at = resources.find(kKey, at + kKeyLength)) {
    // Only a whole entry counts, not the tail of a longer name.
    if (at != 0 && resources[at - 1] != '\n') continue;
    const double dpi = std::strtod(resources.c_str() + at + kKeyLength, nullptr);
    return dpi >= 1.0 && dpi <= 10000.0 ? static_cast<int>(std::lround(dpi)) : 0;
  }
  return 0;
}

}  // namespace velmora::x11
