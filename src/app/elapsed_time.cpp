#include "app/elapsed_time.h"

#include <cstdio>

namespace velmora {

std::string FormatElapsed(int64_t seconds) {
  if (seconds < 0) seconds = 0;
  const int64_t in_day = seconds % 86400;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(in_day / 3600),
                static_cast<int>((in_day / 60) % 60), static_cast<int>(in_day % 60));
  return text;
}

}  // namespace velmora
