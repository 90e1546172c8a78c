#include <ctime>

#include "app/timer_host.h"

namespace velmora {

int64_t SystemWallClock::NowSeconds() {
  return static_cast<int64_t>(std::time(nullptr));
}

}  // namespace velmora
