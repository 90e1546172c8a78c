#include "util/portable/local_time.h"

namespace velmora::portable {

std::tm LocalTime(std::time_t seconds) {
  std::tm local{};
  localtime_r(&seconds, &local);
  return local;
}

}  // namespace velmora::portable
