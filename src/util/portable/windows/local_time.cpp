#include "util/portable/local_time.h"

namespace velmora::portable {

std::tm LocalTime(std::time_t seconds) {
  std::tm local{};
  // The C runtime's own thread-safe form; its argument order is the reverse
  // of localtime_r's.
  localtime_s(&local, &seconds);
  return local;
}

}  // namespace velmora::portable
